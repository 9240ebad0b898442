#pragma once
// The about box: program picture, product name, version and the contact
// lines the settings give (section "about": line1..line3, mail, web), or none;
// the mail and web lines open the mail program and the browser.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace zw {

// Makes the compiled-in pictures (":/pictures/...") available; idempotent.
void ensurePictureResources();

// The program picture decoded from the resources (null when it is missing).
QImage programPicture();

class TFInfo : public QDialog {
  Q_OBJECT
public:
  explicit TFInfo(QWidget* owner);

  QLabel* versionLabel() const { return version_; }
  QLabel* mailLabel() const { return mail_; }
  QLabel* webLabel() const { return web_; }
  QPushButton* okButton() const { return ok_; }

  // Nothing happens when the settings give no address.
  void openMail();
  void openWeb();
  // The topic-help command: the web help overview.
  void cmdHelp();

  void relayout();

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  QWidget* panel_;
  QLabel* icon_;
  QLabel* productName_;
  QLabel* version_;
  QLabel* addressLines_[3];
  QString mailAddress_, webAddress_;
  QLabel* mail_;
  QLabel* web_;
  QPushButton* ok_;
};

}  // namespace zw
