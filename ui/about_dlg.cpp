// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/about_dlg.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>

#include <string>

#include "res/build_settings.h"
#include "res/resource.h"
#include "res/templates.h"

std::string MailToLink(std::string_view address) {
  // A mail address may hold characters that mean something else in a mailto: link (RFC 6068):
  // "%", "/", "?", "#", "[" and "]" are written percent-encoded there, the address's others not.
  const QByteArray encoded = QByteArray(address.data(), static_cast<qsizetype>(address.size()))
                                 .toPercentEncoding("!$&'*+=^`{|}@");
  return "mailto:" + encoded.toStdString();
}

CAboutDlg::CAboutDlg(QWidget* parent, const Environment& environment)
    : CDialog(
          kAboutTemplate, parent,
          [this](QWidget* window) { return new CImageButton(window, *this); }, environment) {}

CAboutDlg::~CAboutDlg() = default;

const MessageMap& CAboutDlg::GetMessageMap() const {
  using D = CAboutDlg;
  static const MessageMap map{
      OnClicked<&D::OnMailLink>(IDC_MAIL_LINK),
      OnClicked<&D::OnHomeLink>(IDC_HOME_LINK),
      OnClicked<&D::OnHomeLink>(IDC_DONATE_LINK),
  };
  return map;
}

bool CAboutDlg::OnInitDialog() {
  const auto button = [this](int id) { return static_cast<CImageButton*>(ControlWidget(id)); };
  m_btnMail = button(IDC_MAIL_LINK);
  m_btnMail->LoadStateBitmaps(IDB_MAIL, IDB_MAIL_PRESSED);
  m_btnDonate = button(IDC_DONATE_LINK);
  m_btnDonate->LoadStateBitmaps(IDB_DONATE, IDB_DONATE_PRESSED);
  m_btnHome = button(IDC_HOME_LINK);
  m_btnHome->LoadStateBitmaps(IDB_HOME, IDB_HOME_PRESSED);
  m_btnMail->setAccessibleName(QStringLiteral("Send a feedback mail"));
  m_btnHome->setAccessibleName(QStringLiteral("Open the home page"));
  m_btnDonate->setAccessibleName(QStringLiteral("Donate on the home page"));
  return true;
}

void CAboutDlg::OnMailLink() {
  OpenOrTell(MailToLink(kFeedbackAddress));
}

void CAboutDlg::OnHomeLink() {
  OpenOrTell(std::string(kHomePage));
}

void CAboutDlg::OpenOrTell(const std::string& link) {
  if (GetEnvironment().openLink(link)) {
    return;
  }
  // Without a program for the link the user would see nothing happen: the address goes where
  // the user can take it from.
  QApplication::clipboard()->setText(QString::fromStdString(link));
  std::string text(kNoLinkProgramMessage);
  text.replace(text.find("%s"), 2, link);
  MessageBox(text, kNoLinkProgramCaption, QMessageBox::Warning);
}
