# Runs a benchmark program for a moment: that it still starts, that each of
# its floors gives the export's bytes (a comparison fails otherwise) and
# that nothing it needs has moved. No time is looked at.
# -DPROGRAM= [-DREPORT=]
include(${CMAKE_CURRENT_LIST_DIR}/scenario/finish.cmake)
execute_process(COMMAND ${PROGRAM} --rounds=1 --turn_ms=0
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(failure "")
if(NOT rc EQUAL 0)
  set(failure "${PROGRAM} exited with ${rc}: ${err}")
endif()
finish_test("${failure}")
