# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The two addresses the About dialog links to are settings of the build. They are checked here,
# when the build is configured, so that a mistyped or malicious address never reaches a user; the
# rules are in LinkChecks.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/LinkChecks.cmake)

set(BITMILL_FEEDBACK_ADDRESS "feedback@bitmill.example" CACHE STRING
    "Mail address the About dialog's feedback link writes to")
set(BITMILL_HOMEPAGE "https://bitmill.example/" CACHE STRING
    "Web address (http or https) of the home page the About dialog links to")

function(bitmill_check_link_settings)
  bitmill_mail_address_problem(problem "${BITMILL_FEEDBACK_ADDRESS}")
  if(problem)
    message(FATAL_ERROR
      "BITMILL_FEEDBACK_ADDRESS \"${BITMILL_FEEDBACK_ADDRESS}\" is not a mail address: ${problem} "
      "(name@host.domain, without \"mailto:\")")
  endif()
  bitmill_web_address_problem(problem host base link "${BITMILL_HOMEPAGE}")
  if(problem)
    message(FATAL_ERROR
      "BITMILL_HOMEPAGE \"${BITMILL_HOMEPAGE}\" must be an http or https address with a host "
      "name, such as https://example.org/: ${problem}")
  endif()
  set(BITMILL_HOMEPAGE_HOST "${host}" PARENT_SCOPE)
  # What the generated sources and metadata embed, escaped for where they stand: the mail address
  # as it was given, the home page with its scheme in lower case.
  set(embedded_FEEDBACK_ADDRESS "${BITMILL_FEEDBACK_ADDRESS}")
  set(embedded_HOMEPAGE "${link}")
  foreach(name FEEDBACK_ADDRESS HOMEPAGE)
    bitmill_escape_for_header(value "${embedded_${name}}")
    set(BITMILL_${name}_C "${value}" PARENT_SCOPE)
    bitmill_escape_for_xml(value "${embedded_${name}}")
    set(BITMILL_${name}_XML "${value}" PARENT_SCOPE)
  endforeach()
  bitmill_escape_for_header(value "${host}")
  set(BITMILL_HOMEPAGE_HOST_C "${value}" PARENT_SCOPE)
  bitmill_escape_for_xml(value "${base}screenshot.png")
  set(BITMILL_SCREENSHOT_URL_XML "${value}" PARENT_SCOPE)
endfunction()

bitmill_check_link_settings()
