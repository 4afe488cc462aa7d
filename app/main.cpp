// vondrake: the game. A window by default; --headless runs the same loop at exactly 1/60 s a frame
// without sleeping, so scripted runs are repeatable.
#include "app/command_line.h"
#include "app/session.h"

#include <cstdio>

int main(int argc, char** argv) {
  auto parsed = app::parseCommandLine(argc, argv);
  if (auto* error = std::get_if<app::UsageError>(&parsed)) {
    std::fprintf(stderr, "vondrake: %s\n%s\n", error->message.c_str(), app::usage());
    return 2;
  }
  if (std::get<app::Options>(parsed).help) {
    std::printf("%s\n", app::help().c_str());
    return 0;
  }
  app::Session session(std::get<app::Options>(parsed));
  return session.run();
}
