cmake_minimum_required(VERSION 3.25)
# Installs the build BUILD (configuration CONFIG) into a prefix below WORK, moves the prefix
# and plays the course's demo from there; then moves the content away and checks that the
# program says where it looked, and that D52807_DATA_DIR leads it to the content's new place.
#   VERSION   the project's version, which --version shows
#   MAN_PAGE  ON when the build writes the man page
#   LIBREOFFICE  ON when the build makes the LibreOffice part of the program, which the moved
#             program must then hand its LibreOffice runs to
#   SCENARIO  a shipped scenario that passes

file(REMOVE_RECURSE ${WORK})
set(first ${WORK}/first)
set(moved ${WORK}/moved)
set(program ${moved}/bin/d52807)

# Runs the installed program; sets rc, out and err. ARGN: environment settings, "--", arguments.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "ENV;ARGS")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=D52807_DATA_DIR ${arg_ENV}
                          ${program} ${arg_ARGS}
                  TIMEOUT 120 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(FATAL_ERROR "${what}\n--- exit status: ${rc}\n--- standard output:\n${out}\n"
                      "--- standard error:\n${err}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --config ${CONFIG} --prefix ${first}
                OUTPUT_QUIET RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed")
endif()

set(installed bin/d52807 share/doc/d52807/README.md share/d52807/texts/fr.json
    share/d52807/scenarios/101-1-right.scn share/d52807/workbooks/X52807.xls
    share/d52807/workbooks/05280704.xls)
if(MAN_PAGE)
  list(APPEND installed share/man/man1/d52807.1.gz)
endif()
set(sibling lib/d52807/d52807-libreoffice)
set(package_words_fr "paquet Debian")
set(package_words_en "Debian package")
if(LIBREOFFICE)
  list(APPEND installed ${sibling})
endif()
foreach(file IN LISTS installed)
  if(NOT EXISTS ${first}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

if(MAN_PAGE)
  execute_process(COMMAND gzip -dc ${first}/share/man/man1/d52807.1.gz OUTPUT_VARIABLE page
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT page MATCHES "\n\\.TH D52807 \"1\" ")
    fail("the installed man page does not read as a compressed page d52807(1)")
  endif()
endif()

file(RENAME ${first} ${moved})

run(ARGS --version)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "d52807 ${VERSION} (${CONFIG})\n")
  fail("--version does not tell the version and the build type")
endif()

run(ARGS demo)
if(NOT rc EQUAL 0)
  fail("the demo played from the moved prefix failed")
endif()
message(STATUS "demo played from ${moved}")

# The program itself needs none of LibreOffice's libraries.
find_program(readelf readelf)
if(readelf)
  execute_process(COMMAND ${readelf} -d ${program} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "NEEDED")
    fail("readelf cannot read ${program}")
  endif()
  if(out MATCHES "libuno_|libreoffice")
    fail("${program} links LibreOffice's libraries")
  endif()
endif()

if(LIBREOFFICE)
  # Runs in LibreOffice go to the LibreOffice part, the moved one, which finds the course's
  # content although it lives elsewhere than the program (it loads the texts before it reads
  # its command line).
  foreach(form "--app;libreoffice" "--app=libreoffice")
    run(ARGS ${form} --version)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "d52807 ${VERSION} (${CONFIG}, LibreOffice)\n")
      fail("d52807 ${form} --version did not reach ${moved}/${sibling}")
    endif()
  endforeach()
  # The course in LibreOffice's window, without a display: said in the texts' LibreOffice
  # variant, under the program's own name, before any office starts.
  run(ENV --unset=DISPLAY --unset=WAYLAND_DISPLAY ARGS --app libreoffice --lang en course)
  string(FIND "${err}" "xvfb-run" told)
  if(NOT rc EQUAL 2 OR told EQUAL -1 OR NOT err MATCHES "^d52807: ")
    fail("the LibreOffice part did not tell that the course needs a display")
  endif()
endif()

# Without its LibreOffice part, the program says which package it lacks and where it looked;
# built without it, it says so.
file(REMOVE ${moved}/${sibling})
foreach(language fr en)
  run(ARGS --lang ${language} --app libreoffice play ${SCENARIO})
  if(LIBREOFFICE)
    string(FIND "${err}" "(${package_words_${language}} d52807-libreoffice)" told)
    string(FIND "${err}" "${moved}/${sibling}" named)
  else()
    string(FIND "${err}" "LibreOffice" told)
    set(named 0)
  endif()
  if(NOT rc EQUAL 2 OR told EQUAL -1 OR named EQUAL -1)
    fail("no clear error in ${language} without the LibreOffice part")
  endif()
endforeach()

# A program without the backend in the LibreOffice part's place is run once, and says it was
# built without LibreOffice rather than hand the run over again.
if(LIBREOFFICE)
  file(COPY_FILE ${program} ${moved}/${sibling})
  run(ARGS --lang en --app libreoffice play ${SCENARIO})
  string(FIND "${err}" "built without LibreOffice" told)
  if(NOT rc EQUAL 2 OR told EQUAL -1)
    fail("a LibreOffice part without the backend did not end the hand-over")
  endif()
  file(REMOVE ${moved}/${sibling})
endif()

# Without its content, the program names the folder it looked in, in the language asked.
file(RENAME ${moved}/share/d52807 ${WORK}/content)
run(ARGS play ${SCENARIO})
string(FIND "${err}" "${moved}/share/d52807 est introuvable" named)
if(NOT rc EQUAL 2 OR named EQUAL -1)
  fail("no clear error without the content folder")
endif()
run(ARGS --lang en play ${SCENARIO})
string(FIND "${err}" "${moved}/share/d52807 is missing" named)
if(NOT rc EQUAL 2 OR named EQUAL -1)
  fail("no clear error in English without the content folder")
endif()

run(ENV D52807_DATA_DIR=${WORK}/content ARGS play ${SCENARIO})
if(NOT rc EQUAL 0)
  fail("D52807_DATA_DIR did not lead to the content")
endif()

file(REMOVE_RECURSE ${WORK})
