# The game's layers, bottom up: the one table that both the libraries (CMakeLists.txt) and the include
# check (cmake/CheckLayers.cmake) read. A folder of src/ may include its own layer and the layers below,
# never above. Each layer is one static library that links only the one below it.
#
#   FF_LAYERS            the layer names, bottom first; a layer's library is ff_<name>
#   FF_LAYER_<name>      the folders of src/ in that layer
set(FF_LAYERS platform persistence grid pieces camera features app)
set(FF_LAYER_platform platform)
set(FF_LAYER_persistence persistence)
set(FF_LAYER_grid grid)
set(FF_LAYER_pieces pieces animation audio input transitions)
set(FF_LAYER_camera camera art)
set(FF_LAYER_features worldmap settings tutorials solver)
set(FF_LAYER_app app)

# The solver is a pure model of the rules: besides its own folder it may use only the grid's types and
# what lies below them, never the pieces' components or anything on screen.
set(FF_ONLY_INCLUDES_solver solver grid persistence platform)

# The SDL2 + OpenGL backend is the only code that includes SDL or GL, and only app/ (which opens the
# window) includes the backend.
set(FF_BACKEND_FOLDER platform/sdl)
set(FF_BACKEND_USERS app)
set(FF_BACKEND_SYSTEM_HEADERS "SDL" "SDL2/" "epoxy/" "GL/" "fontconfig/")

# The grid knows its pieces only through its own interfaces (grid/GridInterfaces.h): it is a library
# of its own below the pieces. ON would build it with the pieces and let it include them again.
set(FF_GRID_BUILT_WITH_PIECES OFF)
