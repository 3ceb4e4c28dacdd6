#pragma once
// korvo-host window: hands the connection to the library and opens one of the forms the
// library offers by name (the companies list by default) in a window, until the user
// closes it (or for a given time, for a run without anybody at the screen).
#include "HostSession.h"

class QCommandLineParser;

namespace korvo::host {

void AddWindowOptions(QCommandLineParser& parser);
int CommandWindow(const HostSettings& settings, const QCommandLineParser& parser);

} // namespace korvo::host
