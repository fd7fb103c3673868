# Writes the page into the site with its style sheet inside it: a style sheet of its own file
# holds back the first paint until it has come (one more request before anything shows). The
# page's policy allows that one style element by the SHA-256 of its text, never inline styles at
# large ('unsafe-inline').
#   include(InlineStyle.cmake) with PAGE (index.html), STYLE (style.css) and OUT (the site's page)
file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
string(SHA256 digest "${style}")

# The digest in base64, as the policy writes a hash: three bytes (six hexadecimal digits) make
# four characters; the last two bytes three and a '='.
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(base64 "")
foreach(at RANGE 0 60 6)
  string(SUBSTRING "${digest}" ${at} 6 group)
  string(LENGTH "${group}" digits)
  if(digits EQUAL 4)
    set(group "${group}00")
  endif()
  math(EXPR bits "0x${group}")
  foreach(shift 18 12 6 0)
    math(EXPR index "(${bits} >> ${shift}) & 63")
    string(SUBSTRING "${alphabet}" ${index} 1 char)
    string(APPEND base64 "${char}")
  endforeach()
  if(digits EQUAL 4)
    string(SUBSTRING "${base64}" 0 43 base64)
    string(APPEND base64 "=")
  endif()
endforeach()

set(link "<link rel=\"stylesheet\" href=\"style.css\">")
set(policy "style-src 'self';")
foreach(part link policy)
  string(FIND "${page}" "${${part}}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${${part}}")
  endif()
endforeach()
string(REPLACE "${link}" "<style>${style}</style>" page "${page}")
string(REPLACE "${policy}" "style-src 'self' 'sha256-${base64}';" page "${page}")
file(WRITE "${OUT}" "${page}")
