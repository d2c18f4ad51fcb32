cmake_minimum_required(VERSION 3.25)
# Writes the man page of PROGRAM to PAGE with HELP2MAN: the program's --help, then a section
# with the --help of each subcommand it lists. DATADIR: where the content is installed,
# relative to the prefix. PROGRAMSDIR: where d52807-libreoffice is installed, relative to the
# prefix.

# Text shown as it is in the page: roff's escape character and the control characters at the
# start of a line lose their meaning.
function(as_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page is in English, as the program's messages are with "--lang en".
execute_process(COMMAND ${PROGRAM} --lang en --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
string(FIND "${help}" "\nCommands:\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} --help lists no subcommand")
endif()
string(SUBSTRING "${help}" ${at} -1 listed)
# The commands' lines, up to the blank line that ends their list.
string(FIND "${listed}" "\n\n" end)
string(SUBSTRING "${listed}" 0 ${end} listed)
string(REGEX MATCHALL "\n  [a-z][a-z-]*" subcommands "${listed}")

set(include "[COMMANDS]\n")
foreach(entry IN LISTS subcommands)
  string(STRIP "${entry}" name)
  execute_process(COMMAND ${PROGRAM} --lang en ${name} --help OUTPUT_VARIABLE sub
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${name} --help failed (${rc})")
  endif()
  string(REPLACE "${PROGRAM}" "d52807" sub "${sub}")
  as_roff("${sub}" sub)
  string(APPEND include ".SS \"d52807 ${name}\"\n.nf\n${sub}.fi\n")
endforeach()
string(APPEND include "
[ENVIRONMENT]
.TP
.B D52807_DATA_DIR
The folder of the course's content (the folders texts, scenarios and workbooks), in place of
the one installed with the program.

[FILES]
.TP
.I PREFIX/${DATADIR}
The course's content: the host's texts, the shipped scenarios and the delivered workbooks,
found relative to the program's own folder
.IR PREFIX/bin .
.TP
.I PREFIX/${PROGRAMSDIR}/d52807-libreoffice
The LibreOffice part of the program (Debian package d52807-libreoffice), which
.B d52807 --app libreoffice
hands its run over to; the program itself loads none of LibreOffice's libraries.
")

get_filename_component(folder ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${PAGE}.include "${include}")
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${PAGE}.include "--help-option=--lang en --help"
          "--name=the Excel 2003 course of the exercise module D52807, in a terminal"
          --output=${PAGE}.new ${PROGRAM}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed (${rc})")
endif()
file(RENAME ${PAGE}.new ${PAGE})
