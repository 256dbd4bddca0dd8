#pragma once
// The launch line arrives on the command line, where any local user can read it from the
// process list for as long as the client runs. Once the line has been read, its secrets are
// overwritten in the process's own argument memory.

namespace kestra::app {

// Overwrites, in argv[1..argc-1] taken as one line joined by spaces, the characters of the
// '$'-ended fields 2 (the credential) and 10 (the proxy password) with '*'. The lengths stay,
// so the rest of the line reads as before.
void ScrubLaunchSecrets(int argc, char** argv);

}  // namespace kestra::app
