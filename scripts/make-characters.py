#!/usr/bin/env python3
"""Draws the kit's characters: for each one a head, a body and an arm (SVG, in assets/kit/) and
writes assets/kit/characters.lib with its figure and a pose for every mood. Add a character to the
table below and run it again; the output is the same for the same table."""
import os

KIT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'kit')
INK = 'stroke="#3a2a2a" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# name: (kind, hair style, hair, skin, clothes, second colour (shoes, trousers, shorts))
CHARACTERS = {
    # level 8: Duz's aunt and two of the audience
    'aunt':    ('woman', 'bun', '#3a2210', '#d8a07a', '#c8a040', '#7a5a20'),
    'viewer':  ('man', 'short', '#a0602a', '#f0c8a0', '#8ac04a', '#4a5a7a'),
    'viewer2': ('woman', 'bob', '#e0b040', '#f5d0b0', '#5ab0d0', '#2a5a7a'),
    'pemmy':   ('girl', 'pigtails', '#7a4a2a', '#ffd7b5', '#ff7eb6', '#ff3f8a'),
    'granny':  ('woman', 'bun', '#e4e4ea', '#f5cfae', '#9b7fd4', '#5a3a6a'),
    'grandpa': ('man', 'bald', '#d8d8d8', '#eec29c', '#5b9bd5', '#8a5a34'),
    'mom':     ('woman', 'long', '#6a3a1a', '#f2c9a4', '#4cbf8a', '#2a6a4a'),
    'dad':     ('man', 'short', '#2a1a10', '#e8b890', '#e0604a', '#3a4a70'),
    'teacher': ('woman', 'bob', '#c04a20', '#ffd9b8', '#ffc83a', '#a06a00'),
    'duz':     ('boy', 'short', '#3a2210', '#c8906a', '#4a90e0', '#2a4a80'),
    'vez':     ('girl', 'bob', '#1a1a1a', '#e0a880', '#ff9a3a', '#c05a10'),
    'rose':    ('girl', 'pigtails', '#c8501a', '#ffe0c8', '#e03a4a', '#8a1a2a'),
    # level 9: the judge of the final and Duz's mother
    'judge':   ('woman', 'bun', '#5a5a66', '#f0c8a0', '#3a4a7a', '#1a2a4a'),
    'duzmom':  ('woman', 'long', '#2a1a10', '#c8906a', '#a070e0', '#5a3a8a'),
    # classic level 4's dance class
    'zizuz':   ('girl', 'long', '#f0c040', '#f8d0b0', '#9a5ae0', '#4a2a8a'),
}
MOODS = ['normal', 'watch', 'tense', 'sobbing', 'happy', 'laughing', 'surprised', 'sleep']

# Sizes in the library, about the registration point: children 70x120, women 90x170, men 100x190.
LAYOUT = {
    'child': dict(body='-26 -8 52 69', head='-30 -62 60 60', arm='-6 0 12 36', at=(17, -4), up=(17, -2), down=25, raised=145),
    'woman': dict(body='-40 -26 80 107', head='-34 -88 68 68', arm='-8 0 16 48', at=(24, -20), up=(24, -18), down=20, raised=140),
    'man':   dict(body='-44 -30 88 117', head='-36 -98 72 72', arm='-9 0 18 54', at=(30, -24), up=(30, -22), down=15, raised=140),
}


def svg(view, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {view}">{body}</svg>\n'


def head(style, hair, skin):
    face = f'<circle cx="50" cy="55" r="38" fill="{skin}" {INK}/>'
    fringe = f'<path d="M14 48 C14 14 86 14 86 48 C70 34 58 30 50 36 C40 28 26 34 14 48 Z" fill="{hair}" {INK}/>'
    if style == 'pigtails':
        tails = ''.join(f'<circle cx="{x}" cy="36" r="12" fill="{hair}" {INK}/><circle cx="{x}" cy="36" r="5" fill="#ff5fa2"/>'
                        for x in (14, 86))
        return tails + face + fringe
    if style == 'bob':
        return f'<path d="M8 70 C4 10 96 10 92 70 L80 70 L80 50 L20 50 L20 70 Z" fill="{hair}" {INK}/>' + face + fringe
    if style == 'long':
        return f'<path d="M10 96 C0 10 100 10 90 96 Z" fill="{hair}" {INK}/>' + face + fringe
    if style == 'bun':
        return (f'<circle cx="50" cy="14" r="14" fill="{hair}" {INK}/>' + face.replace('r="38"', 'r="37"').replace('cy="55"', 'cy="56"')
                + f'<path d="M13 56 C10 20 90 20 87 56 C80 36 64 30 50 32 C36 30 20 36 13 56 Z" fill="{hair}" {INK}/>')
    if style == 'bald':
        return (face + f'<path d="M12 58 C10 40 16 32 22 30 L24 52 Z" fill="{hair}" {INK}/>'
                f'<path d="M88 58 C90 40 84 32 78 30 L76 52 Z" fill="{hair}" {INK}/>'
                f'<path d="M32 74 C40 68 60 68 68 74 C60 78 40 78 32 74 Z" fill="{hair}" {INK}/>')
    # short
    return face + f'<path d="M13 50 C10 12 90 12 87 50 C84 34 70 28 50 28 C30 28 16 34 13 50 Z" fill="{hair}" {INK}/>'


def body(kind, skin, clothes, second):
    if kind == 'girl':
        return svg('60 80', f'<rect x="17" y="50" width="10" height="24" fill="{skin}" {INK}/><rect x="33" y="50" width="10" height="24" fill="{skin}" {INK}/>'
                   f'<ellipse cx="21" cy="75" rx="9" ry="5" fill="{second}" {INK}/><ellipse cx="39" cy="75" rx="9" ry="5" fill="{second}" {INK}/>'
                   f'<path d="M20 4 L40 4 L56 56 L4 56 Z" fill="{clothes}" {INK}/>'
                   '<circle cx="30" cy="22" r="3" fill="#ffffff"/><circle cx="22" cy="40" r="3" fill="#ffffff"/><circle cx="38" cy="40" r="3" fill="#ffffff"/>')
    if kind == 'boy':
        return svg('60 80', f'<rect x="17" y="50" width="10" height="24" fill="{skin}" {INK}/><rect x="33" y="50" width="10" height="24" fill="{skin}" {INK}/>'
                   f'<ellipse cx="21" cy="75" rx="9" ry="5" fill="#3a2a2a" {INK}/><ellipse cx="39" cy="75" rx="9" ry="5" fill="#3a2a2a" {INK}/>'
                   f'<path d="M12 40 L48 40 L50 58 L32 58 L30 50 L28 58 L10 58 Z" fill="{second}" {INK}/>'
                   f'<path d="M14 4 L46 4 L48 44 L12 44 Z" fill="{clothes}" {INK}/><path d="M14 22 L46 22" stroke="#ffffff" stroke-width="4"/>')
    if kind == 'woman':
        return svg('90 120', f'<rect x="28" y="96" width="12" height="18" fill="{skin}" {INK}/><rect x="50" y="96" width="12" height="18" fill="{skin}" {INK}/>'
                   f'<ellipse cx="33" cy="115" rx="11" ry="5" fill="{second}" {INK}/><ellipse cx="57" cy="115" rx="11" ry="5" fill="{second}" {INK}/>'
                   f'<path d="M26 4 L64 4 L84 100 L6 100 Z" fill="{clothes}" {INK}/><path d="M30 4 L45 22 L60 4" fill="#ffffff" {INK}/>'
                   '<path d="M10 80 L80 80" stroke="#ffffff" stroke-width="5"/>')
    return svg('90 120', f'<rect x="24" y="66" width="18" height="46" fill="{second}" {INK}/><rect x="48" y="66" width="18" height="46" fill="{second}" {INK}/>'
               f'<ellipse cx="31" cy="114" rx="13" ry="5" fill="#3a2a2a" {INK}/><ellipse cx="59" cy="114" rx="13" ry="5" fill="#3a2a2a" {INK}/>'
               f'<path d="M18 4 L72 4 L76 70 L14 70 Z" fill="{clothes}" {INK}/><path d="M36 4 L45 18 L54 4" fill="#ffffff" {INK}/>'
               '<path d="M45 18 L45 68" stroke="#00000040" stroke-width="3"/>')


def seated(kind, skin, clothes, second):
    """A grown-up sitting, seen from the front: a shorter body, the lap and the shins."""
    if kind == 'woman':
        top = f'<path d="M26 4 L64 4 L80 70 L10 70 Z" fill="{clothes}" {INK}/><path d="M30 4 L45 22 L60 4" fill="#ffffff" {INK}/>'
        lap = f'<rect x="4" y="62" width="82" height="26" rx="12" fill="{clothes}" {INK}/>'
        shoe = second
    else:
        top = (f'<path d="M18 4 L72 4 L76 66 L14 66 Z" fill="{clothes}" {INK}/><path d="M36 4 L45 18 L54 4" fill="#ffffff" {INK}/>'
               '<path d="M45 18 L45 64" stroke="#00000040" stroke-width="3"/>')
        lap = f'<rect x="8" y="62" width="74" height="24" rx="10" fill="{second}" {INK}/>'
        shoe = '#3a2a2a'
    shins = ''.join(f'<rect x="{x}" y="84" width="14" height="26" fill="{skin if kind == "woman" else second}" {INK}/>'
                    f'<ellipse cx="{x + 7}" cy="112" rx="12" ry="5" fill="{shoe}" {INK}/>' for x in (18, 58))
    return svg('90 120', shins + lap + top)


def arm(clothes, skin):
    return svg('20 60', f'<rect x="3" y="2" width="14" height="40" rx="7" fill="{clothes}" {INK}/><circle cx="10" cy="48" r="8" fill="{skin}" {INK}/>')


def main():
    lib = ['# Made by scripts/make-characters.py: do not edit, change the table there and run it again.',
           '# Each character has a figure (body, arms, head), the same with raised arms ("Up") and, for a',
           '# grown-up, sitting ("Sit"), and a pose for every mood: figure + face. Poses stand about their',
           '# registration point: children 70x120, women 90x170, men 100x190.',
           '# Moods: ' + ', '.join(MOODS) + '.', '']
    for name, (kind, style, hair, skin, clothes, second) in CHARACTERS.items():
        with open(os.path.join(KIT, f'{name}-head.svg'), 'w') as f:
            f.write(svg('100 100', head(style, hair, skin)))
        with open(os.path.join(KIT, f'{name}-body.svg'), 'w') as f:
            f.write(body(kind, skin, clothes, second))
        with open(os.path.join(KIT, f'{name}-arm.svg'), 'w') as f:
            f.write(arm(clothes, skin))
        grown = kind in ('woman', 'man')
        if grown:
            with open(os.path.join(KIT, f'{name}-sit.svg'), 'w') as f:
                f.write(seated(kind, skin, clothes, second))
        size = 'child' if kind in ('girl', 'boy') else kind
        L = LAYOUT[size]
        cap = name.capitalize()
        lib += [f'# --- {name} ({kind})', f'symbol {cap}Arm_Kit', f'  shape rect {L["arm"]} picture={name}-arm.svg']
        for up in (False, True):
            ax, ay = L['up'] if up else L['at']
            turn = L['raised'] if up else L['down']
            lib += [f'symbol {cap}Figure{"Up" if up else ""}_Kit', f'  shape rect {L["body"]} picture={name}-body.svg',
                    f'  child armL {cap}Arm_Kit at={-ax},{ay} rotation={turn}',
                    f'  child armR {cap}Arm_Kit at={ax},{ay} rotation={-turn}',
                    f'  shape rect {L["head"]} picture={name}-head.svg']
        if grown:
            ax, ay = L['at']
            lib += [f'symbol {cap}FigureSit_Kit', f'  shape rect {L["body"]} picture={name}-sit.svg',
                    f'  child armL {cap}Arm_Kit at={-ax},{ay} rotation={L["down"]}',
                    f'  child armR {cap}Arm_Kit at={ax},{ay} rotation={-L["down"]}',
                    f'  shape rect {L["head"]} picture={name}-head.svg']
        for mood in MOODS:
            for variant in ('', 'Up') + (('Sit',) if grown else ()):
                lib += [f'symbol {cap}{mood.capitalize()}{variant}_Kit', f'  child - {cap}Figure{variant}_Kit',
                        f'  shape rect {L["head"]} picture=face-{mood}.svg']
        lib.append('')
    with open(os.path.join(KIT, 'characters.lib'), 'w') as f:
        f.write('\n'.join(lib))


if __name__ == '__main__':
    main()
