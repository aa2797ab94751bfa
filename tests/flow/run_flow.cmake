# Plays CASE.script from the boot scene, as the game starts without a scene, in a fresh save folder;
# the output must be exactly CASE.expected.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
execute_process(
  COMMAND ${GAME} --headless --script ${CASE}.script --home ${HOME}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${CASE}.expected expected)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}\n--- stdout\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the game went elsewhere\n--- expected\n${expected}\n--- got\n${out}\n--- stderr\n${err}")
endif()
