/*
 * Builds the about dialog and loads the program picture from the compiled-in resources. The
 * constructor creates every label and the OK button as children of a white panel or of the dialog,
 * then calls relayout, which sizes and places them all in scaled pixels. showEvent runs relayout
 * again so the geometry follows the zoom in effect when the dialog appears. Clicks on the mail and
 * web labels reach the dialog through an event filter, which calls openMail or openWeb; both do
 * nothing when the settings leave the address empty.
 */
#include "shell/about/AboutBox.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <cmath>

#include "platform/desktop/Desktop.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/about/PngImage.h"
#include "shell/help/Help.h"
#include "shell/texts/Texts.h"

// The pictures are compiled into the shell library, which is a static archive:
// their registration must be referenced to be linked in.
static void initPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace zw {

// The static is initialized once, on the first call, by the comma expression; later calls only
// read it. C++ makes that first initialization safe even when several threads call at once.
void ensurePictureResources() {
  static const bool done = (initPictureResources(), true);
  (void)done;
}

namespace {
// Used for the product name and for both link labels.
const QColor kNavy(0x00, 0x00, 0x80);

// Both colour roles are set, so the colour holds whichever of the two the widget paints its text
// with.
void setTextColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::Text, c);
  w->setPalette(pal);
}
}  // namespace

// Returns a null image when the resource cannot be opened; otherwise the raw file bytes go to
// decodePng.
QImage programPicture() {
  ensurePictureResources();
  QFile file(QStringLiteral(":/pictures/program.png"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return decodePng(file.readAll());
}

TFInfo::TFInfo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TFInfo"));
  setWindowTitle(GetText(IHelp, 3));
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  // Without auto-fill the white Window colour would not be painted behind the panel's children.
  panel_->setAutoFillBackground(true);
  QPalette pal = panel_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel_->setPalette(pal);

  icon_ = new QLabel(panel_);
  icon_->setObjectName(QStringLiteral("ProgramIcon"));
  icon_->setScaledContents(true);
  icon_->setPixmap(QPixmap::fromImage(programPicture()));

  productName_ = new QLabel(QStringLiteral("Zahlwerk "), panel_);
  productName_->setObjectName(QStringLiteral("ProductName"));
  setTextColor(productName_, kNavy);
  version_ = new QLabel(panel_);
  version_->setObjectName(QStringLiteral("Version"));
  // The contact lines come from the settings; without them the lines stay empty.
  const ShellState& s = shellState();
  const char* addressNames[3] = {"autor_name", "Autor_Strasse", "Autor_Ort"};
  for (int i = 0; i < 3; ++i) {
    // The three labels take their text from the state's contact lines in order; the object names
    // are set so the labels can be found by name.
    addressLines_[i] = new QLabel(s.ContactLines[size_t(i)], panel_);
    addressLines_[i]->setObjectName(QString::fromLatin1(addressNames[i]));
  }
  mailAddress_ = s.ContactMail;
  webAddress_ = s.ContactWeb;
  QString mailCaption = GetText(IHelp, 6);
  // When the text lookup returns the marker "xxx", a fixed caption is used instead.
  if (mailCaption == QLatin1String("xxx")) mailCaption = QStringLiteral("E-Mail");
  // With no address the label stays empty, so the cursor change below is skipped for it.
  mail_ = new QLabel(mailAddress_.isEmpty() ? QString() : mailCaption + QStringLiteral(": ") + mailAddress_, panel_);
  mail_->setObjectName(QStringLiteral("Autor_eMail"));
  web_ = new QLabel(webAddress_, panel_);
  web_->setObjectName(QStringLiteral("website"));
  for (QLabel* link : {mail_, web_}) {
    setTextColor(link, kNavy);
    if (!link->text().isEmpty()) link->setCursor(Qt::PointingHandCursor);
    // The dialog filters the events of both labels even when they are empty; openMail and openWeb
    // then do nothing.
    link->installEventFilter(this);
  }
  version_->setText(GetText(IHelp, 7) + QStringLiteral("  10.0"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("BtnOK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Called here so the dialog has a geometry before it is first shown.
  relayout();
}

void TFInfo::relayout() {
  const LayoutMetrics& m = metrics();
  const int margin = m.ColLeft[1];
  setFixedSize(ScalePixels(360), ScalePixels(360));
  // The text lines are 90 % of the row height, truncated: a row height of 20 gives 18.
  const int lineHeight = static_cast<int>(std::trunc(0.9 * m.RowHeight));
  panel_->setGeometry(margin, margin, width() - 2 * margin, ScalePixels(270) - margin);
  panel_->setFont(fonts().TextFont.font);
  const int inner = panel_->width();
  icon_->setGeometry(margin, margin, ScalePixels(64), ScalePixels(64));

  // The font starts from the first family in the list, then receives the whole list as fallbacks.
  // Its pixel size is chosen so its cell height fits the 36 scaled pixels of the name label.
  QFont nameFont(fontFamiliesFor(QStringLiteral("Arial Rounded MT Bold")).first());
  nameFont.setFamilies(fontFamiliesFor(QStringLiteral("Arial Rounded MT Bold")));
  nameFont.setBold(true);
  nameFont.setPixelSize(pixelSizeForCellHeight(nameFont, ScalePixels(36)));
  productName_->setFont(nameFont);
  productName_->setGeometry(m.ColLeft[3], margin, inner - m.ColLeft[3], ScalePixels(36));
  version_->setGeometry(m.ColLeft[3], margin + ScalePixels(36), inner - m.ColLeft[3], lineHeight);

  // The three address lines sit at rows 0 to 2 and the mail and web lines at rows 4 and 5, leaving
  // row 3 as a gap. With a lineHeight of 18 and ScalePixels(85) equal to 85, the rows start at 85,
  // 103 and 121, then 157 and 175.
  const int first = ScalePixels(85);
  for (int i = 0; i < 3; ++i)
    addressLines_[i]->setGeometry(margin, first + i * lineHeight, inner - 2 * margin, lineHeight);
  mail_->setGeometry(margin, first + 4 * lineHeight, inner - 2 * margin, lineHeight);
  web_->setGeometry(margin, first + 5 * lineHeight, inner - 2 * margin, lineHeight);

  QFont bold = ok_->font();
  bold.setBold(true);
  ok_->setFont(bold);
  // The button's left edge at 140 plus half its 80 width gives 180, the middle of the 360-wide
  // dialog, so it sits centred at every zoom.
  ok_->setGeometry(ScalePixels(140), ScalePixels(290), ScalePixels(80), ScalePixels(30));
}

void TFInfo::showEvent(QShowEvent* e) {
  // Layout runs before the base show handling so the dialog appears at its current zoom size.
  relayout();
  QDialog::showEvent(e);
}

void TFInfo::openMail() {
  if (!mailAddress_.isEmpty()) desktop().openMail(mailAddress_, QStringLiteral("Zahlwerk"));
}

void TFInfo::openWeb() {
  // The stored address is passed through webLink before it goes to the desktop.
  if (!webAddress_.isEmpty()) desktop().openUrl(webLink(webAddress_));
}

void TFInfo::cmdHelp() { ShowWebHelp(1000); }

bool TFInfo::eventFilter(QObject* watched, QEvent* e) {
  // Only a left-button release counts as a click; presses and other buttons pass through
  // untouched.
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (watched == mail_) openMail();
    if (watched == web_) openWeb();
  }
  // The event always continues to the base filter, so the label still receives it after the action
  // has run.
  return QDialog::eventFilter(watched, e);
}

}  // namespace zw
