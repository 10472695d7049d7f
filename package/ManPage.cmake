# A manual page made from a program's own --help and --version, so the two
# never say different things: the usage lines are its synopsis, the rest is
# kept as the program prints it.
#
#   cmake -DPROGRAM=path -DNAME=kestrane-sim -DSUMMARY="one line" -DOUTPUT=page.1 -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE help_failed)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE version_failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(help_failed OR version_failed OR NOT help)
  message(FATAL_ERROR "${PROGRAM}: --help or --version failed")
endif()

# Text roff shows as it is: backslashes escaped, minus signs kept minus
# signs (options are copied from the page), no line taken for a request.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The synopsis: the first line and the ones that continue it (indented
# deeper than an option's two spaces), up to the first blank or option line.
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(rest "")
set(in_synopsis TRUE)
foreach(line IN LISTS lines)
  if(in_synopsis AND (synopsis STREQUAL "" OR line MATCHES "^   "))
    string(REGEX REPLACE "^[Uu]sage: " "" line "${line}")
    string(REGEX REPLACE "^ +" "" line "${line}")
    string(APPEND synopsis "${line}\n")
  else()
    set(in_synopsis FALSE)
    string(APPEND rest "${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^\n+" "" rest "${rest}")
roff_text("${synopsis}" synopsis)
roff_text("${rest}" rest)
roff_text("${SUMMARY}" summary)
string(TOUPPER ${NAME} title)
string(TIMESTAMP date "%Y-%m-%d" UTC)
file(WRITE ${OUTPUT} ".TH ${title} 1 \"${date}\" \"${version}\" \"User Commands\"
.SH NAME
${NAME} \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
.nf
${rest}.fi
")
