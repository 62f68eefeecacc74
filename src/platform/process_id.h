#pragma once

namespace lumora {

// The running process's id, as the system numbers processes.
long long CurrentProcessId();

// Whether no running process has the id pid: the process has ended or never
// was. False while it runs, and when the system does not say.
bool ProcessIsGone(long long pid);

}  // namespace lumora
