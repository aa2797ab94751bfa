# Quitting inside a level and starting again with the same save folder resumes that level at the step
# it was left at, with its redo: the first run moves twice and undoes once, then its script ends (a
# player's quit); the second run must show step 1 of 2 with the snake where it stood, and redo to 2.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})

include(${CMAKE_CURRENT_LIST_DIR}/run_support.cmake)

function(play script_text out_var)
  ff_run_script("${script_text}" out --home ${HOME}/save --scene ${LEVEL})
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

play("right\nright\nundo\ndump\n" first)
ff_expect("${first}" "step: 1 of 2\n" "the first run")
string(REGEX MATCH "snake R: [^\n]*" snake_left "${first}")
if(NOT EXISTS ${HOME}/save/SavesDir/main.sav)
  message(FATAL_ERROR "the first run's quit wrote no progress file")
endif()

play("dump\nredo\ndump\n" second)
string(FIND "${second}" "step: 1 of 2\n" at_resume)
string(FIND "${second}" "step: 2 of 2\n" at_redo)
if(at_resume EQUAL -1 OR at_redo EQUAL -1 OR at_redo LESS at_resume)
  message(FATAL_ERROR "the second run did not resume at step 1 of 2 and redo to 2:\n${second}")
endif()
string(REGEX MATCH "snake R: [^\n]*" snake_resumed "${second}")
if(NOT snake_resumed STREQUAL snake_left)
  message(FATAL_ERROR "the snake stands elsewhere: '${snake_left}' when left, '${snake_resumed}' resumed")
endif()

# The second run quit inside the level too: a third run goes on from where it left.
play("dump\n" third)
ff_expect("${third}" "step: 2 of 2\n" "the third run resumes where the second left")
