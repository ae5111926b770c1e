"""The package lists that scripts/setup installs cover what the build and the tests use: every
pkg-config module, program and Python module they need comes from a listed package (or from
one that a listed package depends on)."""

import glob
import importlib.util
import os
import re
import shutil
import subprocess
import unittest

SOURCE = os.environ.get("HOSTCAD_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SKIPPED_DIRS = ("build", ".git")

# Programs that scripts start by names held in variables, which no pattern below finds.
SCRIPT_PROGRAMS = ["sox", "pulseaudio", "pactl", "parec", "clang", "clang++", "ninja", "cmake", "pkg-config"]


def source_files(*patterns):
    for pattern in patterns:
        for path in glob.glob(os.path.join(SOURCE, "**", pattern), recursive=True):
            relative = os.path.relpath(path, SOURCE)
            if not relative.split(os.sep)[0].startswith(SKIPPED_DIRS):
                yield path


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def listed_packages():
    names = set()
    for name in ("packages.txt", "test-packages.txt"):
        with open(os.path.join(SOURCE, "scripts", name)) as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    names.add(line)
    return names


def dependency_closure(packages):
    """Every installed package that the given ones bring in."""
    table = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
                           capture_output=True, text=True, check=True).stdout
    depends, providers = {}, {}
    for row in table.splitlines():
        name, needs, provides = (row.split("\t") + ["", ""])[:3]
        depends[name] = [alternative.strip().split(" ")[0].split(":")[0]
                         for clause in needs.split(",") for alternative in clause.split("|")]
        for virtual in provides.split(","):
            providers.setdefault(virtual.strip().split(" ")[0], []).append(name)
    seen, todo = set(), list(packages)
    while todo:
        name = todo.pop()
        if not name or name in seen:
            continue
        seen.add(name)
        todo.extend(depends.get(name, []))
        todo.extend(providers.get(name, []))
    return seen


def owner(path):
    """The package that installed path, following links and the merged /usr."""
    candidates = [path, os.path.realpath(path)]
    for candidate in list(candidates):
        if candidate.startswith("/usr/"):
            candidates.append(candidate[len("/usr"):])
    for candidate in candidates:
        found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        if found.returncode == 0:
            return found.stdout.split(":")[0].split(",")[0].strip()
    return None


def pkg_config_modules():
    modules = set()
    for path in source_files("CMakeLists.txt"):
        with open(path) as f:
            text = f.read()
        for call in re.findall(r"pkg_check_modules\(([^)]*)\)", text):
            words = call.split()[1:]
            modules.update(w for w in words if w not in ("REQUIRED", "IMPORTED_TARGET", "QUIET"))
    return modules


def programs():
    names = set(SCRIPT_PROGRAMS)
    for path in source_files("CMakeLists.txt"):
        names.update(re.findall(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", read(path)))
    for path in source_files("*.py"):
        names.update(re.findall(r"(?:run|Popen|check_output|check_call|call)\(\s*\[\s*\"([\w.+-]+)\"",
                                read(path)))
    for path in source_files("*.cpp"):
        names.update(re.findall(r"std::system\(\"([\w.+-]+)", read(path)))
    return names


def python_modules():
    names = set()
    for path in source_files("*.py"):
        names.update(re.findall(r"^\s*(?:import|from)\s+(\w+)", read(path), re.MULTILINE))
    return names


class PackageListTests(unittest.TestCase):
    def setUp(self):
        self.listed = listed_packages()
        self.covered = dependency_closure(self.listed)

    def assert_covered(self, what, path):
        package = owner(path)
        self.assertIsNotNone(package, f"{what} ({path}) belongs to no Debian package")
        self.assertTrue(package in self.covered,
                        f"{what} comes from the package {package}, which neither scripts/packages.txt nor "
                        "scripts/test-packages.txt lists (nor anything they depend on)")

    def test_pkg_config_modules(self):
        for module in sorted(pkg_config_modules()):
            with self.subTest(module=module):
                where = subprocess.run(["pkg-config", "--variable=pcfiledir", module], capture_output=True,
                                       text=True)
                self.assertEqual(where.returncode, 0, f"pkg-config does not know {module}")
                self.assert_covered(f"pkg-config module {module}", os.path.join(where.stdout.strip(), module + ".pc"))

    def test_programs(self):
        wanted = programs()
        if subprocess.run(["dpkg-query", "-W", "pipewire-pulse"], capture_output=True).returncode == 0:
            wanted.discard("pulseaudio")  # setup installs no second sound server there
        for program in sorted(wanted):
            with self.subTest(program=program):
                path = shutil.which(program, path="/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin")
                self.assertIsNotNone(path, f"the program {program} is not installed")
                self.assert_covered(f"the program {program}", path)

    def test_python_modules(self):
        for name in sorted(python_modules()):
            found = importlib.util.find_spec(name)
            origin = found.origin if found is not None else None
            # Only what Debian's python3 takes from outside its standard library needs a package.
            if origin is None or "dist-packages" not in origin:
                continue
            with self.subTest(module=name):
                self.assert_covered(f"the Python module {name}", origin)


if __name__ == "__main__":
    unittest.main()
