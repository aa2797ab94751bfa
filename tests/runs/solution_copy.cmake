# A solution copied from the level-complete panel plays the level again: the first run plays a level
# of two snakes with switches and undos, finishes it and copies; the second run is the real binary's
# --solution with the copied text, which must complete the level. A shipped level resumed from an
# earlier run cannot tell the moves from before: copying says so and leaves the clipboard alone.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
file(WRITE ${HOME}/two.level "title: Two\nmap:\n..........\n@.Rr...Gg.\n##########\n")

function(run out_var)
  execute_process(COMMAND ${GAME} --headless ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc} for ${ARGN}\n--- stderr\n${err}\n--- stdout\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no match for '${pattern}' in\n${text}")
  endif()
endfunction()

file(WRITE ${HOME}/play.script
  "switch\nleft\nleft\nundo\nswitch\nleft\nundo\nredo\n"
  "left\nleft\nleft\nleft\nleft\nleft\nleft\ndump\ncopy\n")
run(played --home ${HOME}/a --level-file ${HOME}/two.level --script ${HOME}/play.script)
expect("${played}" "level: completed" "the played run")
expect("${played}" "copy: Solution copied\n" "the played run")
string(REGEX MATCH "clipboard: ([^\n]*)" line "${played}")
set(copied "${CMAKE_MATCH_1}")
if(NOT copied STREQUAL "/L/LLLLLLLL")
  message(FATAL_ERROR "copied '${copied}', not '/L/LLLLLLLL'\n${played}")
endif()

run(replayed --home ${HOME}/b --level-file ${HOME}/two.level --solution "${copied}")
expect("${replayed}" "level: completed" "the copied solution played with --solution")

# The shipped first level, left after two moves and finished in a second run.
file(WRITE ${HOME}/first.script "right\nright\n")
run(first --home ${HOME}/c --scene ${LEVEL} --script ${HOME}/first.script)
file(WRITE ${HOME}/second.script "right\nright\nright\nright\nright\npress Right\nwait 30\ncopy\n")
run(second --home ${HOME}/c --scene ${LEVEL} --script ${HOME}/second.script)
expect("${second}" "copy: The moves from before this session are not known\nclipboard: \n" "the resumed run")
