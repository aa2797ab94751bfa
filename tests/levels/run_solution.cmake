# Plays a shipped level with its solution: the last dump must say the level is completed.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
execute_process(
  COMMAND ${GAME} --headless --home ${HOME} --level-file ${LEVEL} --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stderr\n${err}\n--- stdout\n${out}")
endif()
string(FIND "${out}" "level: completed" at REVERSE)
string(FIND "${out}" "step:" last REVERSE)
if(at EQUAL -1 OR at LESS last)
  message(FATAL_ERROR "the solution does not complete the level\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
