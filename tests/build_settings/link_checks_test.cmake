# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The rules for the About dialog's two addresses (cmake/LinkChecks.cmake) on a table of values:
# run with `cmake -P`; any value judged wrongly fails the run.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LinkChecks.cmake)

# A function, not a macro: a macro would read its arguments' backslashes as escapes once more.
set(failures "")
function(expect what got wanted)
  if(NOT "${got}" STREQUAL "${wanted}")
    set(failures "${failures}\n  ${what}: got \"${got}\", wanted \"${wanted}\"" PARENT_SCOPE)
  endif()
endfunction()

string(REPEAT "a" 20000 long_label)
string(REPEAT "a.b" 100 many_labels)
string(REPEAT "x" 65 long_local)
string(ASCII 1 control)
string(REPEAT "a" 20000 long_path)
string(REPEAT "a." 100000 many_dots)

# Mail addresses: accepted, then refused.
foreach(address
    "feedback@bitmill.example" "first.last+tag@mail.example.org" "o'neil@example.org"
    "a%41b@example.org" "x@a-b.example" "x@127.0.0.1.example" "x@0x7f.example.org"
    "a%C2%A9%E2%80%AF%e2%82%ac@example.org")
  bitmill_mail_address_problem(problem "${address}")
  expect("mail ${address}" "${problem}" "")
endforeach()
foreach(address
    "a%0D%0ABcc%3Ax%40evil.example@b.example" "a%7f@example.org" "..@-.-" ".a@example.org"
    "a..b@example.org" "a.@example.org" "no-at-sign" "@example.org" "a b@c.org" "a@b"
    "a@-b.org" "a@b-.org" "a@b..org" "a@example.org " "a\n@example.org" "a${control}@example.org"
    "${long_local}@example.org" "a@${long_label}.org" "mailto:a@example.org" "a@b@example.org"
    "a@127.0.0.1" "a@example.0x1F" "a@mail.2" "a%C2%80@example.org" "a%c2%9f@example.org"
    "a%E2%80%AE@example.org" "a%e2%80%aa@example.org" "a%E2%81%A6@example.org"
    "a%e2%81%a9@example.org")
  bitmill_mail_address_problem(problem "${address}")
  if(problem STREQUAL "")
    string(APPEND failures "\n  mail \"${address}\" was accepted")
  endif()
endforeach()

# Web addresses: accepted (with the host, the base the derived addresses start with and, where it
# differs from the address, the address as the build embeds it), then refused.
foreach(row
    "https://bitmill.example/|bitmill.example|https://bitmill.example/"
    "https://bitmill.example|bitmill.example|https://bitmill.example/"
    "http://example.org:8080/app|example.org|http://example.org:8080/app/"
    "http://example.org:8080/app/|example.org|http://example.org:8080/app/"
    "http://example.org:65535/|example.org|http://example.org:65535/"
    "http://example.org:1/|example.org|http://example.org:1/"
    "https://example.org/?a=1&b=2|example.org|https://example.org/"
    "https://example.org/a%20b#part|example.org|https://example.org/a%20b/"
    "https://localhost/|localhost|https://localhost/"
    "https://192.168.0.1.example/|192.168.0.1.example|https://192.168.0.1.example/"
    "https://a.0x1g/|a.0x1g|https://a.0x1g/"
    "HTTPS://Example.ORG/App|Example.ORG|https://Example.ORG/App/|https://Example.ORG/App"
    "hTtP://a.example:80/?Q=HTTP://x|a.example|http://a.example:80/|http://a.example:80/?Q=HTTP://x"
    "Https://example.org|example.org|https://example.org/|https://example.org"
    "https://example.org/%C2%A9?%E2%80%AF#%e2%82%ac|example.org|https://example.org/%C2%A9/")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 address)
  list(GET row 1 wanted_host)
  list(GET row 2 wanted_base)
  set(wanted_link "${address}")
  list(LENGTH row columns)
  if(columns GREATER 3)
    list(GET row 3 wanted_link)
  endif()
  bitmill_web_address_problem(problem host base link "${address}")
  expect("web ${address}" "${problem}" "")
  expect("host of ${address}" "${host}" "${wanted_host}")
  expect("base of ${address}" "${base}" "${wanted_base}")
  expect("link of ${address}" "${link}" "${wanted_link}")
endforeach()
foreach(address
    "https://example.org/\nx" "https://example.org/\rx" "https://example.org/${control}"
    "https://example.org/%0A" "https://example.org/%7F" "https://example.org/a b"
    "https://example.org/\"" "https://example.org/<b>" "https://example.org/\\" "https://-/"
    "https://${long_label}.org/" "https://${many_labels}${many_labels}.org/" "ftp://example.org/"
    "https://" "bitmill.example" "https://user@example.org/" "https://example.org:0/"
    "https://example.org:65536/"
    "https://example.org:70000/" "https://exa mple.org/" "https://example.org/#a#b"
    "https://127.0.0.1/" "https://2130706433/" "https://0x7f000001/" "https://0X7F000001/"
    "https://0177.0.0.1/" "https://192.168.0.1/" "http://192.168.0.1:8080/" "https://[::1]/"
    "https://example.0x1f/" "https://example.08/" "https://a.0x/" "FTP://example.org/"
    "HTTPX://example.org/" "HTTPS:/example.org/" "https://example.org/%C2%80"
    "https://example.org/%c2%9F" "https://example.org/?q=%C2%85" "https://example.org/%E2%80%AA"
    "https://example.org/?q=%e2%80%ae" "https://example.org/#%E2%80%Ab"
    "https://example.org/%E2%81%A6" "https://example.org/a%e2%81%a9b")
  bitmill_web_address_problem(problem host base link "${address}")
  if(problem STREQUAL "")
    string(APPEND failures "\n  web \"${address}\" was accepted")
  endif()
endforeach()

# Values refused for a stated reason: "mail" or "web", the value, and the reason. Values far
# longer than any limit are judged by their length before any regular expression sees them.
foreach(row
    "web|https://example.org/${long_path}|it is longer than 2000 characters"
    "web|https://${many_dots}org/|it is longer than 2000 characters"
    "mail|${many_dots}a@example.org|its name is longer than 64 characters"
    "mail|a@${many_dots}org|its host is longer than 253 characters")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 kind)
  list(GET row 1 value)
  list(GET row 2 wanted)
  if(kind STREQUAL "mail")
    bitmill_mail_address_problem(problem "${value}")
  else()
    bitmill_web_address_problem(problem host base link "${value}")
  endif()
  string(SUBSTRING "${value}" 0 40 shown)
  expect("${kind} ${shown}..." "${problem}" "${wanted}")
endforeach()

# What the generated files embed.
bitmill_escape_for_xml(xml "https://example.org/?a=1&b=<2>\"'")
expect("xml" "${xml}" "https://example.org/?a=1&amp;b=&lt;2&gt;&quot;&apos;")
bitmill_escape_for_header(header "a\\b\"c")
expect("header" "${header}" "a\\\\b\\\"c")
bitmill_escape_for_header(header "a??=b??/?")
expect("header" "${header}" "a\\?\\?=b\\?\\?/\\?")

if(failures)
  message(FATAL_ERROR "link checks judged wrongly:${failures}")
endif()
message(STATUS "link checks: every value judged as it should be")
