/*
 * Hands a link to the desktop's handler, or to a recorder when one is set, whose answer then
 * becomes the result.
 */
#include "platform/link_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include <functional>
#include <string>

#include "platform/test_seams.h"

namespace {

std::function<bool(const std::string&)>& Recorder() {
  static std::function<bool(const std::string&)> recorder;
  return recorder;
}

}  // namespace

bool OpenLink(std::string_view link) {
  const std::string text(link);
  if (Recorder()) {
    return Recorder()(text);
  }
  // Strict parsing turns a malformed link down instead of repairing it.
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

void SetLinkOpenerForTest(std::function<bool(const std::string&)> recorder) {
  Recorder() = std::move(recorder);
}
