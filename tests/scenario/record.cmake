# Plays a scenario with the session recorder on (KESTRANE_RECORD) and
# replays what it wrote with --check, each in a fresh process:
#   - the recorded run prints, logs and exits exactly as a run without
#     recording does: recording changes nothing for the game;
#   - EXPECT=replays (the default): the recording replays with no difference;
#   - EXPECT=nothing: no recording is made (its file does not exist after);
#   - EXPECT=not_replayable: the recording says where it cannot replay:
#     --check notes that line, with its number, and exits 0 (the check ends
#     there); --check --strict reports it as its first difference;
#   - EXPECT=stops: the recording ends early with the closing comment
#     STOP_LINE (unless, past FILE_LIMIT_KB, the line had no room left),
#     after at most LIMIT bytes of steps when LIMIT is given, and what it
#     holds up to there replays with no difference.
# -DPROGRAM= -DSCENARIO= -DRECORDING= (the file as this script sees it)
# -DOUTPUTS= (where the runs' outputs go, OUTPUTS.plain.out and so on; kept
# only when the test fails)
# [-DCHECK_PROGRAM= (replays the recording, when it is not PROGRAM: one
# next to another SDK)] [-DRECORD_AS= (KESTRANE_RECORD when the program sees the file under another
# name: Z:... under Wine)] [-DEMULATOR=]
# [-DREPORT=] [-DEXPECT=] [-DSTOP_LINE=] [-DLIMIT=] [-DFILE_LIMIT_KB=N: the
# recorded run may write files of at most N KiB (ulimit -f), and a write past
# that fails as a write to a full disk does].
include(${CMAKE_CURRENT_LIST_DIR}/finish.cmake)
if(NOT RECORD_AS)
  set(RECORD_AS ${RECORDING})
endif()
if(NOT CHECK_PROGRAM)
  set(CHECK_PROGRAM ${PROGRAM})
endif()
if(NOT EXPECT)
  set(EXPECT replays)
endif()
get_filename_component(name ${SCENARIO} NAME)

execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${SCENARIO} RESULT_VARIABLE plain_rc
                OUTPUT_FILE ${OUTPUTS}.plain.out ERROR_FILE ${OUTPUTS}.plain.err)
file(REMOVE ${RECORDING})
set(ENV{KESTRANE_RECORD} ${RECORD_AS})
if(FILE_LIMIT_KB)
  # SIGXFSZ ignored (ignored signals stay so through exec): the write past
  # the limit fails with EFBIG instead of ending the process. The output
  # comes through pipes, which the limit does not reach. (Under Wine the
  # plain run left Wine's server running, so it does not start under the
  # limit.)
  execute_process(COMMAND bash -c "trap '' XFSZ; ulimit -f ${FILE_LIMIT_KB} && exec \"$@\"" bash
                          ${EMULATOR} ${PROGRAM} ${SCENARIO}
                  RESULT_VARIABLE recorded_rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${OUTPUTS}.recorded.out "${out}")
  file(WRITE ${OUTPUTS}.recorded.err "${err}")
else()
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${SCENARIO} RESULT_VARIABLE recorded_rc
                  OUTPUT_FILE ${OUTPUTS}.recorded.out ERROR_FILE ${OUTPUTS}.recorded.err)
endif()
unset(ENV{KESTRANE_RECORD})

function(same_file a b result)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
same_file(${OUTPUTS}.plain.out ${OUTPUTS}.recorded.out same_out)
same_file(${OUTPUTS}.plain.err ${OUTPUTS}.recorded.err same_err)

set(failure "")
if(NOT plain_rc EQUAL 0)
  file(READ ${OUTPUTS}.plain.err errors)
  set(failure "${name} does not play: exit ${plain_rc}\n${errors}")
elseif(NOT recorded_rc STREQUAL plain_rc OR NOT same_out OR NOT same_err)
  set(failure "recorded, ${name} played otherwise (exit ${recorded_rc}): compare ${OUTPUTS}.recorded.out and .err "
              "with ${OUTPUTS}.plain.out and .err")
elseif(EXPECT STREQUAL "nothing")
  if(EXISTS ${RECORDING})
    set(failure "a recording was made: ${RECORDING}")
  endif()
elseif(NOT EXISTS ${RECORDING})
  set(failure "no recording was made: ${RECORDING}")
else()
  if(EXPECT STREQUAL "stops")
    file(SIZE ${RECORDING} size)
    string(LENGTH "${STOP_LINE}\n" stop_bytes)
    math(EXPR steps_end "${size} - ${stop_bytes}")
    if(steps_end LESS 0)
      set(steps_end 0)
    endif()
    file(READ ${RECORDING} tail OFFSET ${steps_end})
    # On a full disk the closing line may not fit either: then the file ends
    # after its last whole step, which the replay below shows.
    set(no_room FALSE)
    if(FILE_LIMIT_KB)
      math(EXPR with_line "${size} + ${stop_bytes}")
      math(EXPR limit_bytes "${FILE_LIMIT_KB} * 1024")
      if(with_line GREATER limit_bytes)
        set(no_room TRUE)
      endif()
    endif()
    if(NOT tail STREQUAL "${STOP_LINE}\n" AND NOT no_room)
      set(failure "the recording (${size} bytes) does not end with \"${STOP_LINE}\" but with:\n${tail}")
    elseif(LIMIT AND steps_end GREATER LIMIT)
      set(failure "the recording holds ${steps_end} bytes of steps, more than ${LIMIT}")
    endif()
  endif()
  if(NOT failure)
    execute_process(COMMAND ${EMULATOR} ${CHECK_PROGRAM} --check ${RECORD_AS} RESULT_VARIABLE check_rc
                    OUTPUT_FILE ${OUTPUTS}.replayed.out ERROR_VARIABLE check_err)
    if(EXPECT STREQUAL "not_replayable")
      execute_process(COMMAND ${EMULATOR} ${CHECK_PROGRAM} --check --strict ${RECORD_AS} RESULT_VARIABLE strict_rc
                      OUTPUT_QUIET ERROR_VARIABLE strict_err)
      file(STRINGS ${RECORDING} lines)
      set(number 0)
      set(said "")
      foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^# (not replayable: .*)$")
          set(said "${RECORD_AS}:${number}: difference: ${CMAKE_MATCH_1}")
          set(noted "${RECORD_AS}:${number}: note: ${CMAKE_MATCH_1}; the check ends here")
          break()
        endif()
      endforeach()
      string(REGEX MATCH "[^\n]*difference:[^\n]*" first "${strict_err}")
      string(REGEX MATCH "[^\n]*note:[^\n]*" first_note "${check_err}")
      if(said STREQUAL "")
        set(failure "the recording ${RECORDING} says nowhere that it cannot replay")
      elseif(NOT check_rc EQUAL 0 OR NOT first_note STREQUAL noted)
        set(failure "--check (exit ${check_rc}) did not note first \"${noted}\":\n${check_err}")
      elseif(NOT strict_rc EQUAL 1 OR NOT first STREQUAL said)
        set(failure "--check --strict (exit ${strict_rc}) did not report first \"${said}\":\n${strict_err}")
      endif()
    elseif(NOT check_rc EQUAL 0)
      set(failure "the recording ${RECORDING} does not replay (exit ${check_rc}):\n${check_err}")
    endif()
  endif()
endif()

if(NOT failure)
  file(REMOVE ${OUTPUTS}.plain.out ${OUTPUTS}.plain.err ${OUTPUTS}.recorded.out ${OUTPUTS}.recorded.err
       ${OUTPUTS}.replayed.out)
endif()
finish_test("${failure}")
