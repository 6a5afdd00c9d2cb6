#!/usr/bin/env python3
"""Writes the standard button pictures as 16 x 16 PNG files.

Each picture is drawn below as rows of letters, one colour a letter; '.' is
the olive background that buttons treat as transparent (the bottom-left
pixel's colour). Run it from this folder after changing a picture; the build
embeds the PNG files.
"""
import struct
import zlib

COLOURS = {
    '.': (128, 128, 0), 'k': (0, 0, 0), 'w': (255, 255, 255), 's': (128, 128, 128),
    'c': (192, 192, 192), 'g': (0, 128, 0), 'G': (0, 255, 0), 'r': (128, 0, 0),
    'R': (255, 0, 0), 'b': (0, 0, 128), 'B': (0, 0, 255), 'y': (255, 255, 0),
    'o': (128, 64, 0),
}

PICTURES = {
    'ok': [
        "................", "................", "...........g....", "..........gG....",
        ".........gGg....", "..g.....gGg.....", "..gg...gGg......", "..gGg.gGg.......",
        "...gGgGg........", "....gGg.........", ".....g..........", "................",
        "................", "................", "................", "................"],
    'cancel': [
        "................", "................", "...r.......r....", "..rRr.....rRr...",
        "...rRr...rRr....", "....rRr.rRr.....", ".....rRrRr......", "......rRr.......",
        ".....rRrRr......", "....rRr.rRr.....", "...rRr...rRr....", "..rRr.....rRr...",
        "...r.......r....", "................", "................", "................"],
    'no': [
        "................", ".....rrrrr......", "...rrRRRRRrr....", "..rRRr...rRRr...",
        "..rRRRr....rRr..", ".rRr.rRr....rRr.", ".rR...rRr....Rr.", ".rR....rRr...Rr.",
        ".rR.....rRr..Rr.", ".rRr.....rRr.Rr.", "..rRr.....rRRr..", "..rRRr....rRRr..",
        "...rrRRRRRrr....", ".....rrrrr......", "................", "................"],
    'help': [
        "................", ".....bbbbb......", "....bBBBBBb.....", "...bBBb.bBBb....",
        "...bBb...bBb....", "..........bBb...", ".........bBb....", "........bBb.....",
        ".......bBb......", ".......bBb......", "................", ".......bBb......",
        ".......bBb......", "................", "................", "................"],
    'close': [
        "................", "...kkkkkkkkkk...", "...kyyyyyyyyk...", "...kyooooooyk...",
        "...kyooooooyk...", "...kyooooooyk...", "...kyooooooyk...", "...kyooookoyk...",
        "...kyoooookyk...", "...kyooooooyk...", "...kyooooooyk...", "...kyooooooyk...",
        "...kyooooooyk...", "...kkkkkkkkkk...", "................", "................"],
    'retry': [
        "................", "......gggg......", "....ggGGGGgg....", "...gGGg..gGGg.g.",
        "..gGg......gGgg.", "..gGg.....gGGGg.", ".gGg......ggggg.", ".gGg............",
        ".gGg............", ".gGg........gGg.", "..gGg......gGg..", "..gGGg....gGGg..",
        "...gGGggggGGg...", ".....gGGGGg.....", "......gggg......", "................"],
    'abort': [
        "................", ".....rrrrrr.....", "....rRRRRRRr....", "...rRRRRRRRRr...",
        "..rRRwRRRRwRRr..", "..rRRRwRRwRRRr..", "..rRRRRwwRRRRr..", "..rRRRRwwRRRRr..",
        "..rRRRwRRwRRRr..", "..rRRwRRRRwRRr..", "...rRRRRRRRRr...", "....rRRRRRRr....",
        ".....rrrrrr.....", "................", "................", "................"],
    'ignore': [
        "................", "................", "................", "....bbbb........",
        "...bBBBBb.......", "..bBb..bBb......", "..bB....bB......", "........bB...b..",
        "........bB..bBb.", ".....sssbBsbBBBb", ".....sssbBbBBBBB", ".....ssssbBBBBb.",
        "..........bBBb..", "...........bb...", "................", "................"],
    'all': [
        "................", "................", "...........g....", "..........gG..g.",
        ".........gGg.gG.", "..g.....gGg.gGg.", "..gg...gGg.gGg..", "..gGg.gGg.gGg...",
        "...gGgGg.gGg....", "....gGg.gGg.....", ".....g..gg......", "................",
        "................", "................", "................", "................"],
}


def png(rows):
    raw = b''.join(b'\0' + b''.join(bytes(COLOURS[ch]) for ch in row) for row in rows)
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    header = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


for name, rows in PICTURES.items():
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
    with open(name + '.png', 'wb') as f:
        f.write(png(rows))
