# Plays the shortest solution kept in a level's .solution file in the real game (headless, with
# --solution): the dump at the end must say the level is completed.
file(STRINGS ${SOLUTION} lines REGEX "^shortest:")
if(NOT lines)
  message(FATAL_ERROR "${SOLUTION} has no shortest: line")
endif()
list(GET lines 0 line)
string(REGEX REPLACE "^shortest:[ ]*" "" moves "${line}")
execute_process(
  COMMAND ${GAME} --headless --home ${HOME} --level-file ${LEVEL} --solution ${moves}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}\n--- stdout\n${out}")
endif()
string(FIND "${out}" "level: completed" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the shortest solution ${moves} does not complete the level\n--- stdout\n${out}")
endif()
