// The application's version text ("1.0.0"), the project version the build was made with.
#pragma once

const char* AppVersion();
