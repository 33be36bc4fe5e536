"""The resources of kalvora.exe and kalvora.com, as Windows reads them (wrestool, icoutils).

Each must carry:
- the application manifest: the user's own rights (asInvoker), Windows 10 and 11 as supported
  systems, Common Controls 6, per-monitor DPI awareness (PerMonitorV2, as Qt sets it), and no
  UTF-8 code page;
- version information naming its own file (OriginalFilename) and the project's version;
- the icon at every size Windows asks for: 16, 20, 24, 32, 40, 48, 64 and 256 px.

Usage: executables_test.py FOLDER VERSION   (FOLDER holds both, e.g. build-windows/stage/Kalvora)
Exit status 0 when every check passes, 1 when one fails.
"""

import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON_GROUP, RT_VERSION, RT_MANIFEST = 14, 16, 24
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
DPI_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
CODE_PAGE_2019 = "http://schemas.microsoft.com/SMI/2019/WindowsSettings"


def resource(executable, kind):
    """The raw bytes of the first resource of a kind; empty when there is none."""
    return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", executable],
                          capture_output=True, check=True).stdout


def manifest_problems(executable):
    text = resource(executable, RT_MANIFEST)
    if not text:
        return ["no manifest"]
    root = ElementTree.fromstring(text)
    problems = []
    levels = [e.get("level") for e in root.iter(f"{{{ASM_V3}}}requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        problems.append(f"execution level {levels}")
    systems = [e.get("Id") for e in root.iter(f"{{{COMPATIBILITY}}}supportedOS")]
    if WINDOWS_10 not in systems:
        problems.append(f"supported systems {systems}")
    controls = [e.get("version") for e in root.iter(f"{{{ASM_V1}}}assemblyIdentity")
                if e.get("name") == "Microsoft.Windows.Common-Controls"]
    if controls != ["6.0.0.0"]:
        problems.append(f"Common Controls {controls}")
    awareness = [e.text for e in root.iter(f"{{{DPI_2016}}}dpiAwareness")]
    if awareness != ["PerMonitorV2"]:
        problems.append(f"DPI awareness {awareness}")
    if list(root.iter(f"{{{CODE_PAGE_2019}}}activeCodePage")):
        problems.append("an active code page")
    return problems


def version_strings(executable):
    """The version information's strings, {name: value} (VS_VERSIONINFO holds UTF-16 pairs)."""
    text = resource(executable, RT_VERSION).decode("utf-16-le", errors="replace")
    return dict(re.findall(r"(CompanyName|FileDescription|FileVersion|InternalName|"
                           r"LegalCopyright|OriginalFilename|ProductName|ProductVersion)"
                           r"\x00+([^\x00]+)", text))


def icon_sizes(executable):
    """The sizes in the executable's first icon group (GRPICONDIR: 6 bytes, then 14 a picture,
    the width first; 0 means 256)."""
    group = resource(executable, RT_ICON_GROUP)
    if not group:
        return []
    count = struct.unpack_from("<H", group, 4)[0]
    return sorted(group[6 + 14 * i] or 256 for i in range(count))


def main():
    folder, version = sys.argv[1], sys.argv[2]
    failures = 0
    for name in ["kalvora.exe", "kalvora.com"]:
        executable = f"{folder}/{name}"
        problems = manifest_problems(executable)
        strings = version_strings(executable)
        if strings.get("OriginalFilename") != name:
            problems.append(f"OriginalFilename {strings.get('OriginalFilename')}")
        if strings.get("FileVersion") != version or strings.get("ProductVersion") != version:
            problems.append(f"versions {strings.get('FileVersion')}, "
                            f"{strings.get('ProductVersion')}")
        if icon_sizes(executable) != ICON_SIZES:
            problems.append(f"icon sizes {icon_sizes(executable)}")
        if problems:
            failures += 1
            print(f"FAILED: {name}: {'; '.join(problems)}", file=sys.stderr)
        else:
            print(f"ok: {name}: manifest, version information ({name}, {version}), icon sizes "
                  f"{', '.join(map(str, ICON_SIZES))}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
