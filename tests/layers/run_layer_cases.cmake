# Runs the include check on small source trees, one per case, and compares the verdict.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK=<scratch folder> -P run_layer_cases.cmake
#
# A case: its name, the file it writes, that file's include line, and "ok" or the text the check must
# report. Every tree also holds a harmless grid header, so that includes of grid/ have a target.
set(cases
  "piece_uses_grid|pieces/Box.h|#include \"grid/GridLogic.h\"|ok"
  "same_layer_sibling|pieces/Snake.cpp|#include \"animation/VertexAnimator.h\"|ok"
  "app_opens_window|app/main.cpp|#include \"platform/sdl/WindowApp.h\"|ok"
  "backend_uses_sdl|platform/sdl/Gl.cpp|#include <SDL2/SDL.h>|ok"
  "solver_uses_grid|solver/Search.h|#include \"grid/Point2DI.h\"|ok"
  "persistence_up_to_grid|persistence/Store.h|#include \"grid/GridLogic.h\"|src/persistence/Store.h:3: #include \"grid/GridLogic.h\": persistence/ (layer 1) includes grid/ (layer 2)"
  "platform_up_to_app|platform/scene/Engine.cpp|  #  include \"app/Game.h\"|src/platform/scene/Engine.cpp:3: #  include \"app/Game.h\": platform/ (layer 0) includes app/"
  "art_up_to_app|art/SnakeArt.cpp|#include \"app/LevelFile.h\"|art/ (layer 4) includes app/ (layer 6)"
  "grid_up_to_camera|grid/Gravity.cpp|#include \"camera/GameCameraMovement.h\"|grid/ (layer 2) includes camera/"
  "camera_opens_window|camera/Cam.cpp|#include \"platform/sdl/WindowApp.h\"|only app may include the backend"
  "backend_up_to_grid|platform/sdl/Gl.cpp|#include \"grid/GridLogic.h\"|the backend platform/sdl/ may include only platform/"
  "sdl_outside_backend|audio/Mixer.cpp|#include <SDL2/SDL_mixer.h>|only platform/sdl/ includes SDL or GL headers"
  "gl_outside_backend|art/Mesh.cpp|#include <epoxy/gl.h>|only platform/sdl/ includes SDL or GL headers"
  "solver_uses_pieces|solver/Search.cpp|#include \"pieces/Snake.h\"|solver/ may include only solver, grid, persistence, platform"
  "folder_without_layer|gadgets/Thing.h|#include \"grid/GridLogic.h\"|src/gadgets/Thing.h: folder gadgets/ has no layer"
)

# The grid may name piece classes only while it is built in one library with them.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)
if(FF_GRID_BUILT_WITH_PIECES)
  list(APPEND cases "grid_names_a_piece|grid/Gravity.cpp|#include \"pieces/Snake.h\"|ok")
else()
  list(APPEND cases "grid_names_a_piece|grid/Gravity.cpp|#include \"pieces/Snake.h\"|grid/ (layer 2) includes pieces/ (layer 3)")
endif()

file(REMOVE_RECURSE "${WORK}")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  list(GET fields 2 include)
  list(GET fields 3 expected)
  set(tree "${WORK}/${name}")
  file(WRITE "${tree}/grid/GridLogic.h" "#pragma once\n#include \"persistence/Store.h\"\n")
  file(WRITE "${tree}/${path}" "// a fixture\n\n${include}\n// #include \"app/Commented.h\"\nint x;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DSTAMP=${tree}.ok -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "${out}${err}")
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0 OR NOT EXISTS "${tree}.ok")
      message("FAIL ${name}: expected the check to pass, it reported:\n${report}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${report}" "${expected}" at)
    if(rc EQUAL 0 OR at LESS 0 OR EXISTS "${tree}.ok")
      message("FAIL ${name}: expected a failure reporting '${expected}', got (exit ${rc}):\n${report}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layering case(s) failed")
endif()
