# Plays the shortest solution kept in a level's .solution file in the real game (headless, with
# --solution): the level must end completed. It is played as a level file on its own, which leads
# nowhere when done, so even the final level ends on its own completed board.
include(${CMAKE_CURRENT_LIST_DIR}/expect_completed.cmake)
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
ff_expect_completed("${out}" "" "the shortest solution ${moves}")
