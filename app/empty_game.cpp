// Stands in for the game code until its first module exists.
namespace { [[maybe_unused]] int placeholder = 0; }
