// Stand-ins for what the hero numbers call before its owners land (see progress_needs.h).
#include "progress/progress_needs.h"

eng::LabelBMFont* txtSkillName;
eng::LabelBMFont* txtSkillDescription;

