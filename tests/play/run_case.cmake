# Runs one scripted-play case: CASE.level played with CASE.script must print exactly CASE.expected.
# Each run gets a fresh save folder of its own, so that no case sees what another one left.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
execute_process(
  COMMAND ${GAME} --headless --home ${HOME} --level-file ${CASE}.level --script ${CASE}.script
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${CASE}.expected expected)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}\n--- stdout\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "board differs\n--- expected\n${expected}\n--- got\n${out}\n--- stderr\n${err}")
endif()
