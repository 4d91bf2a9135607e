// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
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
  explicit CAboutDlg(QWidget* parent = nullptr, const Environment& environment = Desktop());
  ~CAboutDlg() override;

  void OnMailLink();
  void OnHomeLink();

  // What the user is told when no program opens a link; "%s" stands for the link.
  static constexpr std::string_view kNoLinkProgramCaption = "Link not opened";
  static constexpr std::string_view kNoLinkProgramMessage =
      "No program on this computer could open\n%s\nThe address has been put on the clipboard.";

 protected:
  bool OnInitDialog() override;
  const MessageMap& GetMessageMap() const override;

 private:
  // Opens the link, or says that nothing here can and puts it on the clipboard.
  void OpenOrTell(const std::string& link);

  // Widgets of the dialog, which owns them.
  CImageButton* m_btnMail = nullptr;
  CImageButton* m_btnDonate = nullptr;
  CImageButton* m_btnHome = nullptr;
};
