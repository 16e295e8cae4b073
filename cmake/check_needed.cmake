# Fails when PROGRAM names a library matching FORBIDDEN in its NEEDED entries
# (readelf -d); touches STAMP otherwise. Run by cmake/layers.cmake.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
foreach(entry IN LISTS needed)
  if(entry MATCHES "${FORBIDDEN}")
    file(REMOVE ${STAMP})
    message(FATAL_ERROR "${PROGRAM} must not link ${FORBIDDEN}: ${entry}")
  endif()
endforeach()
file(TOUCH ${STAMP})
