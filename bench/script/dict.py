import time
def run():
    d = {}
    for i in range(100000):
        d["key" + str(i)] = i
    total = 0
    for i in range(100000):
        total = total + d["key" + str(i)]
    return total
t = time.process_time()
run()
print(time.process_time() - t)
