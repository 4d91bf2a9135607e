# The two addresses the About dialog links to are settings of the build. They are checked here,
# when the build is configured, so that a mistyped address never reaches a user.
set(BITMILL_FEEDBACK_ADDRESS "feedback@bitmill.example" CACHE STRING
    "Mail address the About dialog's feedback link writes to")
set(BITMILL_HOMEPAGE "https://bitmill.example/" CACHE STRING
    "Web address (http or https) of the home page the About dialog links to")

function(bitmill_check_link_settings)
  if(NOT BITMILL_FEEDBACK_ADDRESS MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
    message(FATAL_ERROR
      "BITMILL_FEEDBACK_ADDRESS \"${BITMILL_FEEDBACK_ADDRESS}\" is not a mail address "
      "(name@host.domain, without \"mailto:\", blanks or other characters)")
  endif()
  if(NOT BITMILL_HOMEPAGE MATCHES "^https?://([A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*)(:[0-9]+)?(/[^ \t\"<>\\\\]*)?$")
    message(FATAL_ERROR
      "BITMILL_HOMEPAGE \"${BITMILL_HOMEPAGE}\" must be an http or https address with a host "
      "name, such as https://example.org/")
  endif()
  set(BITMILL_HOMEPAGE_HOST "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

bitmill_check_link_settings()
