/*
 * Defines the one shared settings object and resets it in place.
 */
#include "modeller/core/config.h"

ModellerConfig Config;

void ResetConfigDefaults() { Config = ModellerConfig{}; }
