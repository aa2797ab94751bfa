# A player's way back into an interrupted level: the first run boots, goes from the title into the
# level, moves twice, undoes once and quits; the second run boots again, and the title's Play leads
# into the same level at step 1 of 2, with the redo still there.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})

include(${CMAKE_CURRENT_LIST_DIR}/run_support.cmake)

function(play script_text out_var)
  ff_run_script("${script_text}" out --home ${HOME}/save)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

play("key Space\nsettle\npress Accept\nsettle\nright\nright\nundo\ndump\n" first)
if(NOT first MATCHES "scene: ${LEVEL}\nstep: 1 of 2\n")
  message(FATAL_ERROR "the first run did not reach ${LEVEL} at step 1 of 2:\n${first}")
endif()
string(REGEX MATCH "snake R: [^\n]*" snake_left "${first}")

play("key Space\nsettle\npress Accept\nsettle\ndump\nredo\ndump\n" second)
if(NOT second MATCHES "scene: ${LEVEL}\nstep: 1 of 2\n[^\n]*\n[^\n]*\n[^\n]*\nmap:\n[^s]*${snake_left}\n.*scene: ${LEVEL}\nstep: 2 of 2\n")
  message(FATAL_ERROR "the second run did not resume ${LEVEL} at step 1 of 2 ('${snake_left}') and redo to 2:\n${second}")
endif()
