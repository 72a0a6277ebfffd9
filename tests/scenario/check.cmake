# Replays a recording with kestrane_scenario --check (a fresh process: a
# recording numbers the stand-in's objects from the start) and compares the
# exit status and, when ERRORS names a file, everything on standard error.
# -DPROGRAM= -DRECORDING= -DSTATUS= [-DERRORS=] [-DOPTIONS=--strict] [-DEMULATOR=]
# [-DREPORT=]; RECORDING is taken relative to the working directory, as it is
# reported.
include(${CMAKE_CURRENT_LIST_DIR}/finish.cmake)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --check --keep-going ${OPTIONS} ${RECORDING}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE rc)
set(failure "")
if(NOT rc STREQUAL STATUS)
  set(failure "--check ${RECORDING} exited with ${rc}, not ${STATUS}; its errors:\n${errors}")
elseif(ERRORS)
  file(READ ${ERRORS} expected)
  if(NOT errors STREQUAL expected)
    get_filename_component(name ${ERRORS} NAME)
    set(failure "the reported differences are not those of ${name}; reported:\n${errors}")
  endif()
endif()
finish_test("${failure}")
