// The About dialog: title and version, a picture of the calculator, and three picture links to
// the feedback address and the home page. It keeps nothing between openings.
#pragma once

#include <string>
#include <string_view>

#include "controls/image_button.h"
#include "platform/dialog.h"

// The mailto: link of a mail address.
std::string MailToLink(std::string_view address);

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  ~CAboutDlg() override;

  void OnMailLink();
  void OnHomeLink();

 protected:
  bool OnInitDialog() override;
  const MessageMap& GetMessageMap() const override;

 private:
  // Widgets of the dialog, which owns them.
  CImageButton* m_btnMail = nullptr;
  CImageButton* m_btnDonate = nullptr;
  CImageButton* m_btnHome = nullptr;
};
