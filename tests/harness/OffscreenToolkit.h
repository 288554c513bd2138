// The toolkit started for a program that drives the client without a display (tests,
// benchmarks, the fuzz target): on the offscreen platform, with the user's folders pointed at
// temporary ones until the process ends, so that the client's start-up writes nothing into the
// user's home.
#pragma once

// argc must live as long as the process (the toolkit keeps a reference to it).
void StartOffscreenToolkit(int* argc, char** argv);
