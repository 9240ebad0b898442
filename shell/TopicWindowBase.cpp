/*
 * Turns raw command numbers into topic commands, looks up each window's registry entry once when
 * it is built, and sends worksheet commands to the window's virtual handlers. deliverCommand calls
 * a handler only when the window's class handles the command, and runs it through the guard. The
 * key and focus overrides add Enter and radio-group handling on top of Qt's own focus handling.
 */
#include "shell/TopicWindowBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "shell/Guard.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/kit/KeyboardFocus.h"

namespace zw {

// Only the eight enum values pass; numbers in the gaps, such as 1126 or 1128, give nothing.
std::optional<TopicCommand> topicCommandFromNumber(int number) {
  switch (number) {
    case WM_LOADWORKSHEET:
    case WM_SAVEWORKSHEET:
    case WM_SNAPSHOT:
    case WM_PRINTWORKSHEET:
    case WM_CHARTSETTINGS:
    case WM_TOPICHELP:
    case WM_NEWWORKSHEET:
    case WM_CHARTSETTINGS2:
      return static_cast<TopicCommand>(number);
    default:
      return std::nullopt;
  }
}

TopicWindowBase::TopicWindowBase(QWidget* owner, std::string_view className)
    : QWidget(owner), info_(findTopicClass(className)) {
  setObjectName(QString::fromLatin1(className.data(), static_cast<qsizetype>(className.size())));
  // Qt deletes a closed topic window, so any pointer kept to it can go stale.
  setAttribute(Qt::WA_DeleteOnClose);
}

TopicWindowBase::~TopicWindowBase() = default;

QString TopicWindowBase::className() const { return objectName(); }

void TopicWindowBase::focusFirstControl() {
  // Walks the focus chain from this window until it comes round to the window again; isAncestorOf
  // skips widgets outside it, and widgets with a focus proxy are passed over.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
}

TTextIndex TopicWindowBase::textPage() const { return info_ ? info_->page : IVorlage; }

bool TopicWindowBase::handles(TopicCommand command) const {
  return info_ && info_->handles.contains(command);
}

void TopicWindowBase::keyPressEvent(QKeyEvent* event) {
  // A key a focused control did not take comes here on its way up.
  QWidget* focus = QApplication::focusWidget();
  if (focus && isAncestorOf(focus) && PressButtonOnEnter(focus, event)) return;
  QWidget::keyPressEvent(event);
}

bool TopicWindowBase::focusNextPrevChild(bool next) {
  // The radio-group step follows only when Qt actually moved the focus.
  if (!QWidget::focusNextPrevChild(next)) return false;
  QWidget* focus = QApplication::focusWidget();
  if (focus && isAncestorOf(focus)) EnterRadioGroupAtChoice(focus, next);
  return true;
}

bool deliverCommand(TopicWindowBase* window, TopicCommand command, const QString& file) {
  if (!window || !window->handles(command)) return false;
  QPointer<TopicWindowBase> w(window);
  RunGuarded(window, [&] {
    switch (command) {
      case WM_LOADWORKSHEET: w->cmdLoad(file); break;
      case WM_SAVEWORKSHEET: w->cmdSave(file); break;
      case WM_SNAPSHOT: w->cmdSnapshot(); break;
      case WM_PRINTWORKSHEET: w->cmdPrint(); break;
      case WM_CHARTSETTINGS: w->cmdChartSettings(); break;
      case WM_TOPICHELP: w->cmdHelp(); break;
      case WM_NEWWORKSHEET: w->cmdNew(file); break;
      case WM_CHARTSETTINGS2: w->cmdChartSettings2(); break;
    }
  });
  // True once the handler was called, even if it threw, because the guard keeps the exception.
  return true;
}

}  // namespace zw
