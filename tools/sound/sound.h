// The whole sound toolkit in one include, for generators.
#pragma once

#include "tools/sound/filters.h"
#include "tools/sound/fluid.h"
#include "tools/sound/formants.h"
#include "tools/sound/levels.h"
#include "tools/sound/meow.h"
#include "tools/sound/mp3.h"
#include "tools/sound/note_list.h"
#include "tools/sound/notes.h"
#include "tools/sound/params.h"
#include "tools/sound/signal.h"
#include "tools/sound/synth.h"
