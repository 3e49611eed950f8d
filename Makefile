# The two commands of the README. Both install what they need first (Debian packages, as root or
# through sudo), then configure, build and run.
.PHONY: run test web vlcalc vlconv windows native clean

run:
	scripts/deps.sh run
	cmake --preset windows >/dev/null && cmake --build --preset windows --target vibrolevel
	scripts/run.sh build/windows/app/main/vibrolevel.exe

test:
	scripts/deps.sh test
	scripts/test.sh

vlcalc:
	scripts/deps.sh build
	cmake --preset native >/dev/null && cmake --build --preset native --target vlcalc

# The web page: builds build/web/site/ and serves it on 127.0.0.1 (PORT=8080 by default).
PORT ?= 8080
web:
	scripts/deps.sh web
	cmake --preset web >/dev/null && cmake --build --preset web --target vibrolevel_web vibrolevel_page
	node scripts/serve.mjs build/web/site $(PORT)

windows:
	cmake --preset windows && cmake --build --preset windows

native:
	cmake --preset native && cmake --build --preset native

vlconv:
	scripts/deps.sh build
	cmake --preset native >/dev/null && cmake --build --preset native --target vlconv

clean:
	rm -rf build
