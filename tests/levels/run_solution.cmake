# Plays a shipped level with its solution: the last dump must say the level is completed. A level that
# leads elsewhere when it is done (the final level goes on to the credits) says so in its script with a
# line "# completed leads to: SCENE"; it is then played as the shipped scene (a level file played on its
# own leads nowhere), and the last dump must be that scene, which only a finished level reaches.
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
if(script MATCHES "# completed leads to: ([A-Za-z0-9_]+)")
  set(next "scene: ${CMAKE_MATCH_1}\n")
  string(FIND "${out}" "scene:" last REVERSE)
  string(SUBSTRING "${out}" ${last} -1 tail)
  if(last EQUAL -1 OR NOT tail STREQUAL next)
    message(FATAL_ERROR "the solution does not lead on to ${CMAKE_MATCH_1}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
  return()
endif()
string(FIND "${out}" "level: completed" at REVERSE)
string(FIND "${out}" "step:" last REVERSE)
if(at EQUAL -1 OR at LESS last)
  message(FATAL_ERROR "the solution does not complete the level\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
