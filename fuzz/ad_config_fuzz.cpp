// libFuzzer target: the ad configuration (AdConfig.json).
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("ad_config")
