#include "platform/link_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include <functional>
#include <string>

#include "platform/test_seams.h"

namespace {

std::function<void(const std::string&)>& Recorder() {
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

}  // namespace

int OpenLink(std::string_view link, int /*showCommand*/, int /*verbNew*/) {
  const std::string text(link);
  if (Recorder()) {
    Recorder()(text);
    return 33;
  }
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  const bool handed = url.isValid() && QDesktopServices::openUrl(url);
  return handed ? 33 : 2;
}

void SetLinkOpenerForTest(std::function<void(const std::string&)> recorder) {
  Recorder() = std::move(recorder);
}
