#pragma once
// The core's wiring, made once at start by the window and by any program or test that
// runs procedures without it.

// Installs every procedure routine in Stats1::Procedures, the Explore result store's
// routines and the output log's and toolbar's links to the window's control models.
void InstallCoreRoutines();
