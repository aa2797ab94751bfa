# Plays a shipped level with its solution script: the level must end completed (see
# expect_completed.cmake for a level that leads on to another scene: it is played as the shipped
# scene, since a level file played on its own leads nowhere).
include(${CMAKE_CURRENT_LIST_DIR}/expect_completed.cmake)
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
file(READ ${SCRIPT} script)
set(start --level-file ${LEVEL})
if(script MATCHES "# completed leads to: ")
  get_filename_component(name ${LEVEL} NAME_WE)
  set(start --scene ${name})
endif()
execute_process(
  COMMAND ${GAME} --headless --home ${HOME} ${start} --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}\n--- stdout\n${out}")
endif()
ff_expect_completed("${out}" ${SCRIPT} "the solution")
