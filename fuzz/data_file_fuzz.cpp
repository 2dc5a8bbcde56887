// libFuzzer target: the data file (data.dat) reader, raw and behind a valid header and checksum.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("data_file")
