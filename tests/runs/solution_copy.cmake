# A solution copied from the level-complete panel plays the level again: the first run plays a level
# of two snakes with switches and undos, finishes it and copies; the second run is the real binary's
# --solution with the copied text, which must complete the level. A shipped level resumed from an
# earlier run cannot tell the moves from before: copying says so and leaves the clipboard alone.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
file(WRITE ${HOME}/two.level "title: Two\nmap:\n..........\n@.Rr...Gg.\n##########\n")

include(${CMAKE_CURRENT_LIST_DIR}/run_support.cmake)

file(WRITE ${HOME}/play.script
  "switch\nleft\nleft\nundo\nswitch\nleft\nundo\nredo\n"
  "left\nleft\nleft\nleft\nleft\nleft\nleft\ndump\ncopy\n")
ff_run_game(played --home ${HOME}/a --level-file ${HOME}/two.level --script ${HOME}/play.script)
ff_expect("${played}" "level: completed" "the played run")
ff_expect("${played}" "copy: Solution copied\n" "the played run")
string(REGEX MATCH "clipboard: ([^\n]*)" line "${played}")
set(copied "${CMAKE_MATCH_1}")
if(NOT copied STREQUAL "/L/LLLLLLLL")
  message(FATAL_ERROR "copied '${copied}', not '/L/LLLLLLLL'\n${played}")
endif()

ff_run_game(replayed --home ${HOME}/b --level-file ${HOME}/two.level --solution "${copied}")
ff_expect("${replayed}" "level: completed" "the copied solution played with --solution")

# The shipped first level, left after two moves and finished in a second run.
file(WRITE ${HOME}/first.script "right\nright\n")
ff_run_game(first --home ${HOME}/c --scene ${LEVEL} --script ${HOME}/first.script)
file(WRITE ${HOME}/second.script "right\nright\nright\nup\nright\nright\npress Right\nwait 40\ncopy\n")
ff_run_game(second --home ${HOME}/c --scene ${LEVEL} --script ${HOME}/second.script)
ff_expect("${second}" "copy: The moves from before this session are not known\nclipboard: \n" "the resumed run")
