#!/usr/bin/env python3
# Writes game_scalars.cpp from the game's global definitions (run again when globals change).
import re,glob,os
here=os.path.dirname(os.path.abspath(__file__))
root=os.path.join(here,'..','..','Classes')
scalar=r'(?:unsigned char|unsigned|int|float|double|bool|short|long long|long|int16_t|int64_t|uint32_t|std::string|(?:eng::)?\w+\s*\*)'
pat=re.compile(r'^(%s)\s+(.+);\s*(//.*)?$'%scalar)
out=[];decls=[];seen=set()
for f in sorted(glob.glob(root+'/**/*.cpp',recursive=True)):
    depth=0
    for line in open(f):
        s=line.rstrip('\n')
        if depth==0 and not s.startswith((' ','\t','static','const','constexpr','namespace','}','#','//','using','template','extern')):
            m=pat.match(s)
            if m and '(' not in m.group(2) and 'return' not in s:
                t=m.group(1).strip()
                body=m.group(2)
                # split top-level commas
                parts=[];cur='';lvl=0
                for ch in body:
                    if ch in '{[': lvl+=1
                    if ch in '}]': lvl-=1
                    if ch==',' and lvl==0: parts.append(cur);cur=''
                    else: cur+=ch
                parts.append(cur)
                for p in parts:
                    p=p.strip()
                    ptr=t.endswith('*')
                    mm=re.match(r'^(\*?)\s*(\w+)\s*((?:\[[^\]]+\])*)\s*(?:=\s*(.+))?$',p)
                    if not mm: continue
                    star,name,dims,init=mm.groups()
                    typ=t+('*' if star else '')
                    if name in seen: continue
                    seen.add(name)
                    rel=os.path.relpath(f,root)
                    decls.append((typ,name,dims,init,rel))
        depth+=s.count('{')-s.count('}')

skipTypes={'eng::String*'}
skipNames={'screenChangeObserver'}
lines=[]
ext=[]
for typ,name,dims,init,rel in decls:
    if typ in skipTypes or name in skipNames: continue
    ext.append('extern %s %s%s;'%(typ,name,dims))
    if not dims:
        lines.append('    %s = %s;'%(name, init if init else '{}'))
    elif init:
        lines.append('    { const %s start[] = %s; std::copy(std::begin(start), std::end(start), std::begin(%s)); }'%(typ.replace('*',' *'),init,name))
    else:
        lines.append('    clearAll(%s);'%name)
src='''// Written by game_scalars.py from the game's global definitions: each back to the value it\n// starts with.
#include "harness/fresh_process.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/inventory_widgets.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "screens/lobby_widgets.h"
#include "screens/login_widgets.h"
#include "core/media.h"
#include "play/boss_bar.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "behaviours/behaviours.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "coop/coop.h"
#include "progress/stats.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/hello_world.h"
#include "platform/tapjoy_integration.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "stages/stage_state.h"
#include "sdk/adkit/adkit.h"
#include <algorithm>
#include <iterator>
#include <string>

using tapjoy::TJPlacement;

'''+'\n'.join(ext)+'''

namespace {
template <class T> void clearAll(T& v) { v = T(); }
template <class T, size_t N> void clearAll(T (&a)[N]) {
    for (T& e : a) clearAll(e);
}
} // namespace

void resetGameScalars() {
'''+'\n'.join(lines)+'\n}\n'
open(os.path.join(here,'game_scalars.cpp'),'w').write(src)
