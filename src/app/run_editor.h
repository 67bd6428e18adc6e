#pragma once
// Starts the editor window: the application object's start-up, the main window's
// life and shutdown. Returns the process exit status.
#include <functional>

namespace sw {
class CSignwrightApp;
}

// `beforeRun`, when given, sees the application object before its start-up
// (the tests that drive and kill the real editor use it; main() never does).
int RunEditor(int argc, char** argv, const std::function<void(sw::CSignwrightApp&)>& beforeRun = {});
