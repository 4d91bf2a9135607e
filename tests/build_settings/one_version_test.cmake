# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The project's version against every place that shows it: the Debian changelog's newest entry
# cannot be made from it, so it must agree with it; the About dialog (its texts as built, printed
# by ABOUT_TEXTS), the manual page and the AppStream release are made from it.
file(STRINGS ${ROOT}/debian/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^bitmill64 \\(${VERSION}(-[0-9A-Za-z.+~]+)?\\) ")
  message(FATAL_ERROR "debian/changelog's newest entry is not of version ${VERSION}: ${newest}")
endif()
execute_process(COMMAND ${ABOUT_TEXTS} OUTPUT_VARIABLE about RESULT_VARIABLE failed)
if(failed OR NOT about MATCHES "(^|\n)The Vantor Bitmill 64   Version ${VERSION}\n")
  message(FATAL_ERROR "the About dialog as built does not say Version ${VERSION}: ${about}")
endif()
file(STRINGS ${BUILT}/dist/bitmill64.1 heading LIMIT_COUNT 1)
if(NOT heading MATCHES "\"bitmill64 ${VERSION}\"")
  message(FATAL_ERROR "the manual page says another version: ${heading}")
endif()
file(READ ${BUILT}/dist/org.bitmill.Bitmill64.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the AppStream release is not ${VERSION}")
endif()
