# Plays the shortest solution kept in a level's .solution file in the real game (headless, with
# --solution): the level must end completed (see expect_completed.cmake for a level that leads on to
# another scene, which its NAME.script beside NAME.solution says).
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
get_filename_component(dir ${SOLUTION} DIRECTORY)
get_filename_component(name ${SOLUTION} NAME_WE)
ff_expect_completed("${out}" ${dir}/${name}.script "the shortest solution ${moves}")
