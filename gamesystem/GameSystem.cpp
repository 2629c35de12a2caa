// Game system: the composition root and the run controller.
namespace QuillbeamGames::GameSystem {}
