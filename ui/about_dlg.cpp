#include "ui/about_dlg.h"

#include <QByteArray>

#include <string>

#include "platform/link_opener.h"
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

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(kAboutTemplate, parent) {}

CAboutDlg::~CAboutDlg() = default;

const MessageMap& CAboutDlg::GetMessageMap() const {
  static const MessageMap map{
      OnClicked(IDC_MAIL_LINK, &CAboutDlg::OnMailLink),
      OnClicked(IDC_HOME_LINK, &CAboutDlg::OnHomeLink),
      OnClicked(IDC_DONATE_LINK, &CAboutDlg::OnHomeLink),
  };
  return map;
}

bool CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnMail.LoadStateBitmaps(IDB_MAIL, IDB_MAIL_PRESSED);
  m_btnMail.SubclassDlgItem(IDC_MAIL_LINK, this);
  m_btnDonate.LoadStateBitmaps(IDB_DONATE, IDB_DONATE_PRESSED);
  m_btnDonate.SubclassDlgItem(IDC_DONATE_LINK, this);
  m_btnHome.LoadStateBitmaps(IDB_HOME, IDB_HOME_PRESSED);
  m_btnHome.SubclassDlgItem(IDC_HOME_LINK, this);
  GetDlgItem(IDC_MAIL_LINK)->SetAccessibleName("Send a feedback mail");
  GetDlgItem(IDC_HOME_LINK)->SetAccessibleName("Open the home page");
  GetDlgItem(IDC_DONATE_LINK)->SetAccessibleName("Donate on the home page");
  return true;
}

void CAboutDlg::OnMailLink() {
  OpenLink(MailToLink(kFeedbackAddress), SW_SHOWNORMAL, 0);
}

void CAboutDlg::OnHomeLink() {
  OpenLink(kHomePage, SW_SHOWNORMAL, 0);
}
