#include "ui/about_dlg.h"

#include <string>

#include "platform/link_opener.h"
#include "res/build_settings.h"
#include "res/resource.h"
#include "res/templates.h"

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
  OpenLink("mailto:" + std::string(kFeedbackAddress), SW_SHOWNORMAL, 0);
}

void CAboutDlg::OnHomeLink() {
  OpenLink(kHomePage, SW_SHOWNORMAL, 0);
}
