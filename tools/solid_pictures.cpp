// Pictures of the solid windows for a look by eye (offscreen, no X server
// needed): the cone while its radius and slant height are typed, its results
// and its picture page; the dodecahedron turned on its picture page; and
// every solid window with some of its inputs filled, at 900 × 600.
//
//   solid_pictures <out folder>
//
// Writes kegel_typing.png, kegel_results.png, kegel_picture.png,
// dodeka_turned.png and <class>.png (TFTetra.png …) into the folder.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "charts/Rot3D.h"
#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "topics/AllTopics.h"
#include "topics/solids/SolidWindow.h"

namespace {

std::unique_ptr<zw::SolidWindow> open(const char* className) {
  std::unique_ptr<zw::TopicWindowBase> base(zw::createTopicWindow(className, nullptr));
  auto* w = dynamic_cast<zw::SolidWindow*>(base.get());
  if (!w) return nullptr;
  base.release();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  return std::unique_ptr<zw::SolidWindow>(w);
}

bool save(QWidget& w, const QString& file) {
  QApplication::processEvents();
  if (w.grab().save(file)) return true;
  std::fprintf(stderr, "solid_pictures: cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: solid_pictures <out folder>\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "solid_pictures: cannot make %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir data;
  zw::resetShellState();
  zw::applyZoom(100);
  zw::shellState().DataFolder = zw::withSeparator(data.path());
  zw::shellState().MemoryOption = false;
  zw::kernelState().RegionalDecimalSeparator = u'.';
  zw::RegisterAllTopics();

  bool ok = true;
  auto cone = open("TFKegel");
  QTest::keyClicks(cone->edit(0), "3");
  QTest::keyClicks(cone->edit(2), "5");
  ok = save(*cone, dir + "/kegel_typing.png") && ok;
  for (int i = 0; i < cone->rowCount(); ++i) cone->edit(i)->clear();
  cone->edit(3)->setText("12*pi");
  cone->edit(6)->setText("24*pi");
  cone->okButton(0)->click();
  ok = save(*cone, dir + "/kegel_results.png") && ok;
  cone->okButton(1)->click();
  ok = save(*cone, dir + "/kegel_picture.png") && ok;

  auto dodeka = open("TFDodeka");
  dodeka->edit(0)->setText("2");
  dodeka->okButton(0)->click();
  dodeka->okButton(1)->click();
  dodeka->view()->SetViewAngles(75, 20, 35);
  ok = save(*dodeka, dir + "/dodeka_turned.png") && ok;

  for (const char* name :
       {"TFTetra", "TFHexa", "TFOkta", "TFDodeka", "TFIkosa", "TFKugel1", "TFKegel", "TFZyl", "TFPyra", "TFPrisma"}) {
    auto w = open(name);
    w->resize(900, 600);
    for (int i = 0; i < 4 && i < w->rowCount(); i += 2) w->edit(i)->setText("1");
    ok = save(*w, dir + "/" + name + ".png") && ok;
  }
  return ok ? 0 : 1;
}
