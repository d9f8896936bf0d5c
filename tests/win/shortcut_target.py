#!/usr/bin/env python3
"""Prints the target of a Windows shortcut (.lnk): the local path that the
shell starts, from the link's LinkInfo block."""
import struct
import sys

HAS_ID_LIST = 0x1
HAS_LINK_INFO = 0x2


def target(data: bytes) -> str:
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shortcut")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if not flags & HAS_LINK_INFO:
        raise ValueError("the shortcut names no local path")
    header_size = struct.unpack_from("<I", data, at + 4)[0]
    if header_size >= 0x24:  # a Unicode copy of the path follows the ANSI one
        offset = struct.unpack_from("<I", data, at + 28)[0]
        end = at + offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at + offset:end].decode("utf-16-le")
    offset = struct.unpack_from("<I", data, at + 16)[0]
    return data[at + offset:data.index(b"\0", at + offset)].decode("cp1252")


if __name__ == "__main__":
    try:
        with open(sys.argv[1], "rb") as link:
            print(target(link.read()))
    except (OSError, ValueError, struct.error, IndexError) as error:
        sys.exit(f"{sys.argv[1]}: {error}")
