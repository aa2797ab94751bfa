# Unity builds: a target's sources are compiled a batch at a time (FRUITFALL_UNITY_BATCH of them in one
# unit), so the shared headers and their templates are parsed and instantiated once per batch instead
# of once per file. This is most of what keeps the two builds of scripts/test short.
#
# The files of a batch share one translation unit, so two file-local helpers of the same name (in an
# unnamed namespace or static) clash when they land in the same batch. Give the helper a name that says
# what it is for, or, where renaming would touch much code, list the file below: it is then compiled on
# its own. FRUITFALL_UNITY=OFF builds every file on its own, as before.

# Sources compiled on their own, with the reason: a file-local name that another file of its target
# also defines.
set(FF_UNITY_ALONE
  src/art/SnakeArt.cpp               # kInk as in ShellArt.cpp, Mix as in ArtMesh.cpp
  src/platform/files/MeshFile.cpp    # Parse, as the animator controller's reader
  src/platform/input/Input.cpp       # IsTrigger, as in Actions.cpp
  src/pieces/SnakeRecord.cpp         # kMaxTrail, as in SnakeMoves.cpp
  src/platform/sdl/GlText.cpp        # kKeepFrames, as in GlRenderer.cpp
  tests/pointcache_store_test.cpp    # PutU32, as in pointcache_file_test.cpp
  tests/grid_gravity_test.cpp        # the board's Events(), and the engine probes' from the engine tests
  tests/grid_moves_test.cpp          # the same
)

# ff_unity_build(TARGET): compiles TARGET's sources in batches when FRUITFALL_UNITY is on.
function(ff_unity_build target)
  if(NOT FRUITFALL_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${FRUITFALL_UNITY_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns of a class with outside linkage deriving from a file-local one (a test fixture in an
    # unnamed namespace) when the file is included rather than compiled itself: the unity unit
    # includes every file. Compiled alone it says nothing, and nothing is wrong.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # Source properties belong to the folder that added the target.
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(file ${FF_UNITY_ALONE})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${folder}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
