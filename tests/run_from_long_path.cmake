# Copies a test program with Kestrane and the SDK stand-in into a folder whose
# path is over 520 characters long, and runs it there.
#   -DBIN=folder of the built files  -DFILES=names;to;copy  -DPROGRAM=name
#   -DROOT=where to make the long folder  -DEMULATOR=runner or ""  -DARGS=...
set(dir "${ROOT}")
foreach(part a b c d e)
  string(REPEAT "${part}" 110 name)
  set(dir "${dir}/${name}")
endforeach()
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${dir}")
foreach(f ${FILES})
  file(COPY "${BIN}/${f}" DESTINATION "${dir}")
endforeach()
execute_process(COMMAND ${EMULATOR} "${dir}/${PROGRAM}" ${ARGS} WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${ROOT}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed from the long folder: ${rc}")
endif()
